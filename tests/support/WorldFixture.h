#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/TempDir.h"
#include "engine/assets/ContentRoot.h"
#include "engine/services/Analytics.h"
#include "game/model/bus/BroadcastCallBack.h"
#include "game/model/framework/CoDelegator.h"
#include "game/model/framework/GameEventsMgr.h"
#include "game/model/bus/Send.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/model/refdata/RefDataMgr.h"
#include "game/model/workers/CollectMap.h"
#include "game/view/world/WorldViewHost.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"
#include "support/LocalSaveFixture.h"

namespace islet::test {

// Records the names of the bus messages it listens to, in the order they arrive, with the
// task of a task payload. Registered after the world manager, so it sees what it has done.
class BusRecorder {
 public:
  explicit BusRecorder(std::vector<SendType> types) : types_(std::move(types)) {
    for (SendType t : types_)
      Send::RegisterMsg(t, BroadcastCallBack::Make(this, static_cast<int>(t), [this, t](const Objs& objs) {
                          std::string line = EnumName(t);
                          if (!objs->empty())
                            if (auto* task = std::any_cast<TaskInfo*>(&(*objs)[0]))
                              line += *task ? ":" + std::to_string((*task)->TaskId()) : ":none";
                          lines.push_back(line);
                        }));
  }
  ~BusRecorder() {
    for (SendType t : types_) Send::UnregisterMsg(t, BroadcastCallBack::Make(this, static_cast<int>(t), {}));
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  std::vector<std::string> lines;

 private:
  std::vector<SendType> types_;
};

// A fresh engine, a real empty store and analytics sink in a temporary directory, the shipped
// tables loaded as the boot loads them, and the world manager's and game events' listeners.
class WorldFixture : public LocalSaveFixture {
 protected:
  void SetUp() override {
    LocalSaveFixture::SetUp();
    Analytics::Open(dataDir.Path());
    CollectMap::InitMaterialHeavyDic();
    if (std::string rows = ExtraTaskRows(); !rows.empty()) UseShippedTablesWith(rows);
    RoutineHandle handle = CoDelegator::Coroutine(RefDataMgr::Instance().Init());
    for (int frame = 0; frame < 100 && !handle.IsDone(); ++frame) Tick();
    ASSERT_TRUE(handle.IsDone()) << "the tables did not load";
    GameEventsMgr::Instance().Init();
    WorldMgr::Instance().SetViewPort(std::make_unique<WorldViewHost>());
    WorldMgr::Instance().Init();
  }
  void TearDown() override {
    LocalSaveFixture::TearDown();
    if (!shippedContent.empty()) ContentRoot::Set(shippedContent);
  }

  // Task rows appended to the shipped task table for this fixture; none by default.
  virtual std::string ExtraTaskRows() const { return {}; }

  // Loads the stored world as a start of the game does.
  WorldInfo& Load() {
    WorldMgr::Instance().LoadWorldData();
    return *WorldMgr::Instance().CurWorldInfo();
  }
  // Drops the world and loads it again from a reopened store: the next start of the game.
  WorldInfo& Restart() {
    Send::SendMsg(SendType::ClearWorld);
    Reopen();
    return Load();
  }
  static TaskMgr& Tasks() { return WorldMgr::Instance().CurWorldInfo()->GetTaskMgr(); }
  static WarehouseMgr& Warehouses() { return WorldMgr::Instance().CurWorldInfo()->GetWarehouseMgr(); }
  static TaskInfo& Task(const char* name) {
    TaskInfo* t = Tasks().GetTaskInfo(name);
    EXPECT_NE(t, nullptr) << name;
    return *t;
  }
  // Hands over everything the task's current level still needs.
  static void DeliverAll(TaskInfo& task) {
    std::vector<std::pair<MaterialType, int>> need(task.CurNeedMaterialDic().begin(), task.CurNeedMaterialDic().end());
    for (auto [type, n] : need)
      if (n > 0) task.GetMaterial(type, n);
  }
  static TaskInfo& Claim(const char* name) {
    TaskInfo& t = Task(name);
    EXPECT_EQ(Tasks().ClaimTask(&t), ClaimResult::Claimed) << name;
    return t;
  }
  // Unlocks the kind's warehouse and adds `count` to it.
  static void Stock(MaterialType type, int count) {
    Warehouses().WarehouseUnlock(type);
    Warehouses().MaterialChange(type, count, false);
  }
  // Claims, delivers and makes the task's next level until it completes.
  void Complete(TaskInfo& task) {
    if (task.State() != TaskState::Doing) task.SwitchState(TaskState::Doing);
    DeliverAll(task);
    Advance(task.MakeTime() + 0.1);
  }
  // Each frame runs the world's logic, as the boot behaviour's update and late update do.
  void Advance(double seconds) { Run(seconds, false); }
  // Advance, and at the end of each frame the walks started so far arrive (ArriveAll).
  void RunArriving(double seconds) { Run(seconds, true); }
  // Runs until the condition holds, walks arriving; false when `seconds` pass first.
  bool RunArrivingUntil(double seconds, const std::function<bool()>& condition) {
    for (double t = 0; t < seconds; t += 1.0 / 30.0) {
      if (condition()) return true;
      RunArriving(1.0 / 30.0);
    }
    return condition();
  }
  // Ends the walks under way, as the walkers would report them; the world alone has none.
  virtual void ArriveAll() {}
  // The lines of the analytics log, each without its time and frame (checked to be there).
  std::vector<nlohmann::json> AnalyticsEvents() const {
    std::vector<nlohmann::json> events;
    std::ifstream in(Analytics::LogPath());
    for (std::string line; std::getline(in, line);) {
      nlohmann::json event = nlohmann::json::parse(line);
      EXPECT_TRUE(event["ts"].is_number_integer() && event["frame"].is_number_integer()) << line;
      event.erase("ts");
      event.erase("frame");
      events.push_back(std::move(event));
    }
    return events;
  }

 private:
  void Run(double seconds, bool arriving) {
    const float dt = 1.0f / 30.0f;
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5); i < n; ++i) {
      Tick(1, dt);
      WorldMgr::Instance().m_Update();
      WorldMgr::Instance().m_LateUpdate();
      if (arriving) ArriveAll();
    }
  }
  void UseShippedTablesWith(const std::string& rows) {
    shippedContent = ContentRoot::Get();
    std::filesystem::create_directories(contentDir.Path() / "refdata");
    for (const char* name : {"shop", "task", "world", "backpack", "warehouse"}) {
      std::ifstream in(shippedContent / "refdata" / (std::string(name) + ".txt"), std::ios::binary);
      std::ofstream out(contentDir.Path() / "refdata" / (std::string(name) + ".txt"), std::ios::binary);
      out << in.rdbuf();
      if (std::string(name) == "task") out << rows;
    }
    ContentRoot::Set(contentDir.Path());
  }

  app::TempDir contentDir;
  std::filesystem::path shippedContent;
};

}  // namespace islet::test
