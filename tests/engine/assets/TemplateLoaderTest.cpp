/*
 * Builds node trees from JSON, both from fixture files and from inline text, and checks what is
 * made, cached, warned about or refused. Load keeps one template under the inactive storage root,
 * Instantiate gives a live copy of it, and Build makes a tree straight from parsed JSON. A probe
 * component counts its awakenings and the children present at that moment, which is how the tests
 * tell a stored template from a live node and a finished tree from a partial one.
 */
#include "engine/assets/TemplateLoader.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "support/EngineTest.h"
#include "support/ScopedContentRoot.h"

namespace islet {
namespace {

// Records what it saw when it awoke, and takes one property from its template entry.
class TestProbe : public ComponentBase<TestProbe, Behaviour> {
 public:
  static constexpr const char* kTypeName = "TestProbe";
  // Passing the current value as the fallback keeps the default of 0 when the entry has no "value"
  // key.
  void Load(const nlohmann::json& props) override { value = props.value("value", value); }
  void Awake() override {
    ++awakes;
    childrenAtAwake = GetNode()->ChildCount();
  }
  int value = 0;
  int awakes = 0;
  // Starts at -1 so that a probe that never awoke differs from one that awoke with no children.
  int childrenAtAwake = -1;
};
// Registration lets a JSON entry with "type": "TestProbe" create the probe by name.
ISLET_REGISTER_COMPONENT(TestProbe);

class TemplateLoaderTest : public test::EngineTest {
 protected:
  test::ScopedContentRoot root_{test::ScopedContentRoot::Fixture("assets")};
};

TEST_F(TemplateLoaderTest, LoadsTreeIntoStorageAndCachesIt) {
  LogCapture log;
  Node* tpl = TemplateLoader::Load("Prefab/Group/Thing");
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ(tpl->Parent(), Engine::Instance().StorageRoot());
  // Being inactive in the hierarchy is what keeps the template's components from awakening, as the
  // count of 0 below confirms.
  EXPECT_FALSE(tpl->ActiveInHierarchy());
  EXPECT_EQ(tpl->Name(), "Thing");
  EXPECT_EQ(tpl->Tag(), "Pickup");
  EXPECT_EQ(tpl->Layer(), 3);
  EXPECT_EQ(tpl->LocalPosition(), Vector3(1, 2, 3));
  EXPECT_NEAR(tpl->LocalEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(tpl->LocalScale(), Vector3(2, 2, 2));
  ASSERT_NE(tpl->Find("Body"), nullptr);
  EXPECT_EQ(tpl->Find("Body")->LocalPosition(), Vector3(0, 1, 0));
  EXPECT_FALSE(tpl->Find("Hidden")->ActiveSelf());
  EXPECT_NE(tpl->Find("Hidden/Leaf"), nullptr);

  auto* probe = tpl->GetComponent<TestProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->value, 7);
  EXPECT_EQ(probe->awakes, 0);  // templates never awaken
  // The unknown component type is dropped with a warning while the rest of the node is kept, so
  // only the probe remains.
  EXPECT_EQ(tpl->Components().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchComponent"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Prefab/Group/Thing"));

  EXPECT_EQ(TemplateLoader::Load("Prefab/Group/Thing"), tpl);
  // A second load that built another tree would leave two children here.
  EXPECT_EQ(Engine::Instance().StorageRoot()->ChildCount(), 1);
}

TEST_F(TemplateLoaderTest, InstantiateAwakensCopyWithItsChildren) {
  Node* parent = Node::Create("Parent");
  Node* copy = TemplateLoader::Instantiate("Prefab/Group/Thing", parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), parent);
  EXPECT_TRUE(copy->ActiveInHierarchy());
  auto* probe = copy->GetComponent<TestProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->awakes, 1);
  // The two children are Body and Hidden. Hidden is inactive but still counts, and both must be
  // attached before Awake runs.
  EXPECT_EQ(probe->childrenAtAwake, 2);
  // Awakening the copy must leave the stored template untouched, or later copies would start from
  // changed state.
  EXPECT_EQ(TemplateLoader::Load("Prefab/Group/Thing")->GetComponent<TestProbe>()->awakes, 0);
}

TEST_F(TemplateLoaderTest, BuildUnderLiveParentAwakensOnceWhole) {
  auto tree = nlohmann::json::parse(
      R"({"name": "R", "components": [{"type": "TestProbe"}], "children": [{"name": "A"}, {"name": "B"}]})");
  Node* built = TemplateLoader::Build(tree, nullptr, "inline");
  ASSERT_NE(built, nullptr);
  // A null parent puts the tree under the scene root, which is live, so the probe awakens during
  // Build itself. Seeing 2 children there means that awakening waits until A and B are attached,
  // although "components" comes before "children" in the text.
  EXPECT_EQ(built->Parent(), Engine::Instance().SceneRoot());
  EXPECT_EQ(built->GetComponent<TestProbe>()->childrenAtAwake, 2);
}

TEST_F(TemplateLoaderTest, MissingFileGivesNothingSilently) {
  LogCapture log;
  EXPECT_EQ(TemplateLoader::Load("Prefab/Group/Nope"), nullptr);
  EXPECT_EQ(TemplateLoader::Instantiate("Prefab/Group/Nope"), nullptr);
  // Adding the two counts checks that a missing file logs neither an error nor a warning, unlike a
  // malformed one.
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(TemplateLoaderTest, MalformedFileIsAnErrorNamingThePath) {
  LogCapture log;
  EXPECT_EQ(TemplateLoader::Load("Prefab/Bad/Broken"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefab/Bad/Broken"));
  EXPECT_EQ(Engine::Instance().StorageRoot()->ChildCount(), 0);
}

TEST_F(TemplateLoaderTest, BadTreeShapesGiveNoTemplateAndLeaveNothingBehind) {
  // In order: a root that is not an object, no name, a name that is not a string, components and
  // children given as objects instead of arrays, a nameless node two levels down, and a bad child
  // after a good one. The last two fail when part of the tree may already exist.
  const char* cases[] = {
      R"([1, 2])",
      R"({"active": true})",
      R"({"name": 5})",
      R"({"name": "R", "components": {"type": "TestProbe"}})",
      R"({"name": "R", "children": {"name": "A"}})",
      R"({"name": "R", "children": [{"name": "A", "children": [{"tag": "x"}]}]})",
      R"({"name": "R", "children": [{"name": "A"}, 7]})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    LogCapture log;
    EXPECT_EQ(TemplateLoader::Build(nlohmann::json::parse(text), nullptr, "case.json"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "case.json"));
  }
  // Destruction asked for between frames happens in the next frame, so the Tick lets it finish
  // before the children are counted.
  Tick();
  EXPECT_EQ(Engine::Instance().StorageRoot()->ChildCount(), 0);
  EXPECT_EQ(Engine::Instance().SceneRoot()->ChildCount(), 0);
}

TEST_F(TemplateLoaderTest, BadValuesAreWarnedAndDefaulted) {
  // A wrong-typed node key, an entry without a type, and a component whose own Load rejects
  // a value: each is one warning naming the source, and the rest of the tree stands.
  auto tree = nlohmann::json::parse(R"({"name": "R", "position": "up", "layer": 1.5,
      "components": [{"size": 1}, {"type": "AudioSource", "loop": "yes"}, {"type": "TestProbe", "value": 3}]})");
  LogCapture log;
  Node* built = TemplateLoader::Build(tree, nullptr, "values.json");
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->LocalPosition(), Vector3::Zero());
  EXPECT_EQ(built->Layer(), 0);
  EXPECT_EQ(built->GetComponent<AudioSource>(), nullptr);
  ASSERT_NE(built->GetComponent<TestProbe>(), nullptr);
  EXPECT_EQ(built->GetComponent<TestProbe>()->value, 3);
  // The four are the position, the layer, the entry without a type and the AudioSource whose
  // "loop" is text. The probe listed after them still loads its 3.
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  for (const auto& line : log.Lines()) EXPECT_NE(line.text.find("values.json"), std::string::npos) << line.text;
}

TEST_F(TemplateLoaderTest, CacheFollowsTheContentRoot) {
  Node* first = TemplateLoader::Load("Prefab/World/World_0");
  ASSERT_NE(first, nullptr);
  // Moves the root one level down, so "Other/World_0" now resolves inside the Prefab folder.
  // Declared later than the fixture's root, this one is undone first.
  test::ScopedContentRoot elsewhere(test::ScopedContentRoot::Fixture("assets") / "Prefab");
  Node* other = TemplateLoader::Load("Other/World_0");
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other->Find("FromOther"), nullptr);
  // This path loaded before the move, so a cache that ignored the root would wrongly return the
  // old template here.
  EXPECT_EQ(TemplateLoader::Load("Prefab/World/World_0"), nullptr);
}

}  // namespace
}  // namespace islet
