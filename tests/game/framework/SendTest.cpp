/*
 * Checks the message bus: listeners register for a message type, a send calls them in order before
 * it returns, and a payload is a list of typed objects read by index. Much of it concerns a
 * listener list that changes while a send is walking it, through a removal, an addition or a
 * nested send. Handlers append names to the shared g_calls, which SetUp empties, so a test can
 * compare the exact call sequence.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "game/model/framework/GameEventsMgr.h"
#include "game/model/bus/Send.h"
#include "support/EngineTest.h"

using namespace islet;
using islet::test::EngineTest;

namespace {
std::vector<std::string> g_calls;

// Records its name on each call and can also change the bus from inside its handler. When toRemove
// or toAdd is set, type must be the message this listener is registered for, or the change lands
// in another list.
struct Listener {
  std::string name;
  SendType type = SendType::TaskComplete;
  Listener* toRemove = nullptr;
  Listener* toAdd = nullptr;
  void Handle(const Objs&) {
    g_calls.push_back(name);
    if (toRemove) Send::UnregisterMsg(type, BroadcastCallBack::Bind(toRemove, &Listener::Handle));
    if (toAdd) Send::RegisterMsg(type, BroadcastCallBack::Bind(toAdd, &Listener::Handle));
    // Cleared after the first call, so later dispatches do not register it again.
    toAdd = nullptr;
  }
  void Other(const Objs&) { g_calls.push_back(name + ".Other"); }
};

class SendTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
  }
  static void Fire(SendType t = SendType::TaskComplete) { Send::SendMsg(t); }
};
}  // namespace

TEST_F(SendTest, RegistersOnceAndUnregistersWithAFreshlyBoundListener) {
  Listener a{"A"};
  // Each Bind makes a new value, so equality rests on the object and the method inside it. That is
  // how the repeated registration is dropped and how the unregister below finds its entry.
  Send::RegisterMsg(SendType::TaskComplete, BroadcastCallBack::Bind(&a, &Listener::Handle));
  Send::RegisterMsg(SendType::TaskComplete, BroadcastCallBack::Bind(&a, &Listener::Handle));
  Send::RegisterMsg(SendType::TaskComplete, BroadcastCallBack::Bind(&a, &Listener::Other));  // another handler: another listener
  Fire();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "A.Other"}));
  Send::UnregisterMsg(SendType::TaskComplete, BroadcastCallBack::Bind(&a, &Listener::Handle));
  Send::UnregisterMsg(SendType::GetNewTask, BroadcastCallBack::Bind(&a, &Listener::Handle));  // unknown: ignored
  g_calls.clear();
  Fire();
  EXPECT_EQ(g_calls, std::vector<std::string>{"A.Other"});
}

// A listener table registers its rows in order and its UnregisterAll leaves nothing behind,
// whatever the object registered by hand besides.
TEST_F(SendTest, AListenerTableRegistersInOrderAndUnregistersEveryRow) {
  struct Table {
    void A(const Objs&) { g_calls.push_back("A"); }
    void B(const Objs&) { g_calls.push_back("B"); }
  } t;
  // B stands before A, so the calls show row order and not the order of declaration. A has two
  // rows under different messages, and each counts as a listener, which makes three.
  const Send::Listener<Table> rows[] = {
      {SendType::TaskComplete, &Table::B}, {SendType::TaskComplete, &Table::A}, {SendType::RefreshTask, &Table::A}};
  Send::RegisterAll(&t, rows);
  Fire();
  Fire(SendType::RefreshTask);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"B", "A", "A"}));
  EXPECT_EQ(Send::Instance().ListenerCountOf(&t), 3);
  Send::UnregisterAll(&t, rows);
  EXPECT_EQ(Send::Instance().ListenerCountOf(&t), 0);
}

TEST_F(SendTest, MessagesWithoutListenersAreLost) {
  Listener a{"A"};
  // Sent before anyone listens; registering afterwards brings no replay.
  Fire();
  Send::RegisterMsg(SendType::TaskComplete, BroadcastCallBack::Bind(&a, &Listener::Handle));
  EXPECT_TRUE(g_calls.empty());
}

// Removing the running listener (or an earlier one) must not skip the one after it: a worker
// view that missed TaskComplete would keep working on a finished task.
TEST_F(SendTest, RemovalDuringADispatchSkipsNobody) {
  Listener a{"A"}, b{"B"}, c{"C"};
  // A removes itself while the first send is running. B and C must still get that message,
  // although the list has become shorter in front of them; from the second send on, A is gone.
  a.toRemove = &a;
  for (Listener* l : {&a, &b, &c}) Send::RegisterMsg(SendType::TaskComplete, BroadcastCallBack::Bind(l, &Listener::Handle));
  Fire();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "B", "C"}));
  g_calls.clear();
  Fire();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"B", "C"}));
}

TEST_F(SendTest, ListenerRemovedBeforeItsTurnIsNotCalledAndOneAddedRunsAtTheEnd) {
  Listener a{"A"}, b{"B"}, c{"C"}, d{"D"};
  // A runs first, removes B before its turn and adds D. The same send then gives A, C, D: B is not
  // called from an outdated copy of the list, and D does not wait for the next send.
  a.toRemove = &b;
  a.toAdd = &d;
  for (Listener* l : {&a, &b, &c}) Send::RegisterMsg(SendType::TaskComplete, BroadcastCallBack::Bind(l, &Listener::Handle));
  Fire();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "C", "D"}));
}

TEST_F(SendTest, NestedSendsCompleteBeforeTheOuterOneGoesOn) {
  struct Relay {
    void Outer(const Objs&) {
      g_calls.push_back("outer");
      // This returns after the RefreshTask listeners have run, so inner falls between the two
      // entries, and tail waits until Outer is finished.
      Send::SendMsg(SendType::RefreshTask);
      g_calls.push_back("outer end");
    }
    void Inner(const Objs&) { g_calls.push_back("inner"); }
  } r;
  Listener tail{"tail"};
  Send::RegisterMsg(SendType::TaskComplete, BroadcastCallBack::Bind(&r, &Relay::Outer));
  Send::RegisterMsg(SendType::TaskComplete, BroadcastCallBack::Bind(&tail, &Listener::Handle));
  Send::RegisterMsg(SendType::RefreshTask, BroadcastCallBack::Bind(&r, &Relay::Inner));
  Fire();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"outer", "inner", "outer end", "tail"}));
}

TEST_F(SendTest, PayloadReadsCheckTypeAndLength) {
  Objs objs = MakeObjs(3, 1.5f, Vector3{1, 2, 3});
  LogCapture log;
  EXPECT_EQ(*ReadObj<int>(objs, 0), 3);
  EXPECT_EQ(ReadObj<Vector3>(objs, 2)->y, 2.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(ReadObj<int>(objs, 1), nullptr);  // a float is not an int
  EXPECT_EQ(ReadObjOr<int>(objs, 9, -1), -1);
  // The two errors are the wrong type at index 1 and index 9, which is past the end of three
  // elements and gives the fallback -1.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  // Inside a dispatch the message is named.
  struct Reader {
    void Read(const Objs& o) { (void)ReadObj<int>(o, 0); }
  } reader;
  Send::RegisterMsg(SendType::CurTaskChange, BroadcastCallBack::Bind(&reader, &Reader::Read));
  // The payload is a string, so the handler's read as an int fails, and the error carries the name
  // of the message being sent.
  Send::SendMsg(SendType::CurTaskChange, MakeObjs(std::string("x")));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "CurTaskChange"));
}

TEST_F(SendTest, RescueEventAsksForTheNextWorkerWithinTheSameCall) {
  GameEventsMgr::Instance().Init();
  Listener world{"ShowNewCharacter"};
  Send::RegisterMsg(SendType::ShowNewCharacter, BroadcastCallBack::Bind(&world, &Listener::Handle));
  // GameEventsMgr answers the trigger by sending ShowNewCharacter before this call returns, so no
  // Tick is needed before the check.
  Send::SendMsg(SendType::TriggerGameEvent, MakeObjs(GameEventType::Rescue));
  EXPECT_EQ(g_calls, std::vector<std::string>{"ShowNewCharacter"});
  GameEventsMgr::Instance().Clear();
  Send::SendMsg(SendType::TriggerGameEvent, MakeObjs(GameEventType::Rescue));
  // After Clear the manager no longer reacts to the trigger, so the count stays at the one earlier
  // call.
  EXPECT_EQ(g_calls.size(), 1u);
}

// A message inserted before number 82 would shift those behind it and fail at least one of these
// checks.
TEST(SendTypeTest, ValuesAreFixed) {
  EXPECT_EQ(static_cast<int>(SendType::TimeUpdate), 1);
  EXPECT_EQ(static_cast<int>(SendType::TaskComplete), 13);
  EXPECT_EQ(static_cast<int>(SendType::CurTaskChange), 76);
  EXPECT_EQ(static_cast<int>(SendType::SetLevelUpWindowScroll), 82);
  EXPECT_EQ(EnumName(SendType::ClearWorld), "ClearWorld");
  // Every number has its own name, and the name leads back to it.
  const int last = static_cast<int>(std::size(EnumInfo<SendType>::kEntries));
  for (int i = 1; i <= last; ++i) {
    std::string name = EnumName(static_cast<SendType>(i));
    EXPECT_NE(name, std::to_string(i));
    // Two values sharing a name would fail here, since the name can lead back to only one of them.
    EXPECT_EQ(EnumFromName<SendType>(name), static_cast<SendType>(i)) << name;
  }
}
