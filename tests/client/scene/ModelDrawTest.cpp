/*
 * Checks how model files reach the draw list: which clip and height an animated figure gets, which
 * model a building level picks, and what happens when a file is missing or broken. SetUp() writes
 * small GLB files into a temporary content root, renderers name them by path, and Build() resolves
 * them while drawing. Each Build() uses a new builder, so whatever is remembered between two
 * lists, such as a loaded model or a warning already given, lives outside the builder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/TempDir.h"
#include "client/scene/DrawListBuilder.h"
#include "client/scene/ModelLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineTest.h"
#include "support/GlbFixture.h"
#include "support/IsletProgram.h"
#include "support/ScopedContentRoot.h"

namespace islet::test {
namespace {

using client::DrawList;
using client::DrawListBuilder;
using client::WorldShape;

class ModelDrawTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::Instance().SetScreenSize(450, 800);
    std::filesystem::create_directories(dir_.Path() / "Models");
    // The number beside a clip is how far it lifts the body over a whole pass, so halfway through,
    // Idle gives 0.125, Fell 1 and Carry 2.
    Write("Models/Worker.glb", FigureGlb("Worker", 1, {{"Idle", 0.25f}, {"Fell", 2}, {"Carry", 4}}));
    Write("Models/Hut_1.glb", FigureGlb("Hut_1", 1, {}));
    Write("Models/Hut_2.glb", FigureGlb("Hut_2", 2, {}));
    // Begins with the four letters that open a GLB file, but what follows is no valid content, so
    // the file exists and still can't be loaded.
    Write("Models/Broken.glb", "glTF but not really");
    Node* camNode = Node::Create("Main Camera");
    camNode->SetTag(Camera::kMainTag);
    camNode->SetEulerAngles({50, 0, 0});
    camNode->AddComponent<Camera>()->SetOrthographicSize(15);
  }
  void Write(const std::string& name, const std::string& bytes) { WriteBytes(dir_.Path() / name, bytes); }
  static DrawList Build() {
    DrawList list;
    DrawListBuilder().Build(list, 0);
    return list;
  }
  // Finds a shape by the path of its model. Shapes without a source, such as plain primitives, are
  // passed over. The result points into the list, so the list has to outlive it.
  static const WorldShape* ShapeOf(const DrawList& list, std::string_view path) {
    for (const WorldShape& s : list.opaque)
      if (s.source && s.source->path == path) return &s;
    return nullptr;
  }
  // A character as the prefabs make one: the animator on "Model", the model on its "Body",
  // a tool under "Trans1" beside it.
  Node* Character(Animator*& anim) {
    Node* model = Node::Create("Model");
    anim = model->AddComponent<Animator>();
    // Move has no clip of that name in Worker.glb, and Carry is a clip without a state. The test
    // of the states relies on both.
    anim->Load(nlohmann::json::parse(R"({"defaultState": "Idle", "states": [
        {"name": "Idle", "duration": 1}, {"name": "Fell", "duration": 0.8}, {"name": "Move", "duration": 0.6}]})"));
    Node* body = Node::Create("Body", model);
    body->SetLocalPosition({0, 0.9f, 0});
    body->AddComponent<MeshRenderer>()->Load(nlohmann::json::parse(R"({"model": "Models/Worker.glb"})"));
    Node* tool = Node::Create("Axe", Node::Create("Trans1", model));
    tool->SetLocalPosition({0.3f, 1, 0.2f});
    // Has a colour but no model, so its shape has no source, which is how the test tells it from
    // the body.
    tool->AddComponent<MeshRenderer>()->SetColor(Color{0.5f, 0.3f, 0.2f, 1});
    return model;
  }

  // Must stay above root_, which takes its path when constructed. Members are destroyed in
  // reverse, so the content root is let go before the directory is.
  app::TempDir dir_;
  ScopedContentRoot root_{dir_.Path()};
};

TEST_F(ModelDrawTest, EachStateDrawsItsClipAndTheToolRidesTheAnimatedHand) {
  Animator* anim = nullptr;
  Node* model = Character(anim);
  model->SetPosition({2, 0, 3});
  Tick();
  struct Case {
    const char* state;
    const char* clip;  // empty: a state with no clip draws the model at rest
    float height;      // of the body over the node at the pass's middle
  };
  for (const Case& c : {Case{"Idle", "Idle", 0.125f}, Case{"Fell", "Fell", 1.0f}, Case{"Move", "", 0.0f}}) {
    SCOPED_TRACE(c.state);
    // Puts the state at the middle of its pass. There is no Tick() before Build(), as that would
    // move the time on and change the heights.
    anim->Play(c.state, 0, 0.5f);
    DrawList list = Build();
    const WorldShape* body = ShapeOf(list, "Models/Worker.glb");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->clip, c.clip);
    // Element 13 is the y of the matrix's translation: 0.9 from the body node plus the clip's
    // lift, so 1.025 for Idle, 1.9 for Fell and 0.9 for Move.
    EXPECT_NEAR(body->model.m[13], 0.9f + c.height, 1e-3);
    // The tool is drawn at the hand (the body node, then the socket's place), not where its
    // own node stands.
    const WorldShape* tool = nullptr;
    for (const WorldShape& s : list.opaque)
      if (!s.source) tool = &s;
    ASSERT_NE(tool, nullptr);
    // The body node stands at (2, 0.9, 3) and the hand lies (0.5, 1, 0) from it, giving (2.5, 1.9,
    // 3). The tool's own node would be at (2.3, 1, 3.2). The place is the same in all three
    // states.
    EXPECT_NEAR(tool->model.m[12], 2.5f, 1e-3);
    EXPECT_NEAR(tool->model.m[13], 1.9f, 1e-3);
    EXPECT_NEAR(tool->model.m[14], 3.0f, 1e-3);
  }
  // Walking with something on the back plays the carrying clip.
  Node::Create("Wood", Node::Create("Trans3", Node::Create("Trans2", model)))->AddComponent<MeshRenderer>();
  anim->Play("Move", 0, 0.5f);
  DrawList list = Build();
  const WorldShape* body = ShapeOf(list, "Models/Worker.glb");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->clip, "Carry");
  // Halfway through a lift of 4 is 2, so the height also shows that the clip is played and not
  // just named.
  EXPECT_NEAR(body->model.m[13], 0.9f + 2, 1e-3);
}

TEST_F(ModelDrawTest, ABuildingDrawsTheModelOfItsLevelTheLastOneBeyondTheList) {
  Node* hut = Node::Create("Hut");
  auto* mr = Node::Create("Model", hut)->AddComponent<MeshRenderer>();
  mr->Load(nlohmann::json::parse(R"({"models": ["Models/Hut_1.glb", "Models/Hut_2.glb"]})"));
  Tick();
  for (auto [index, path] : {std::pair{0, "Models/Hut_1.glb"}, std::pair{1, "Models/Hut_2.glb"}, std::pair{4, "Models/Hut_2.glb"}}) {
    // Called on the hut, while the renderer sits on its child, so the index has to reach down the
    // tree. Index 4 is past the two models and stays on the last one.
    MeshRenderer::SetModelIndexIn(*hut, index);
    DrawList list = Build();
    ASSERT_EQ(list.opaque.size(), 1u) << index;
    ASSERT_NE(list.opaque[0].source, nullptr) << index;
    EXPECT_EQ(list.opaque[0].source->path, path) << index;
  }
}

TEST_F(ModelDrawTest, AMissingOrBrokenModelDrawsTheStandInAndWarnsOnce) {
  for (const char* path : {"Models/Missing.glb", "Models/Broken.glb"}) {
    SCOPED_TRACE(path);
    Node* n = Node::Create("Thing");
    auto* mr = n->AddComponent<MeshRenderer>();
    mr->Load(nlohmann::json{{"model", path}, {"shape", "Cylinder"}});
    Tick();
    // Opened after Tick(), so the one warning counted below has to come from the first Build(),
    // not from loading the component.
    LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
      DrawList list = Build();
      ASSERT_EQ(list.opaque.size(), 1u);
      EXPECT_EQ(list.opaque[0].mesh, nullptr);
      EXPECT_EQ(list.opaque[0].shape, PrimitiveShape::Cylinder);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, path));
    // Removed at once, so that the next path again finds exactly one opaque shape.
    Engine::DestroyImmediate(n);
  }
}

TEST_F(ModelDrawTest, ModelsReadAheadAreDrawnWithoutReadingTheirFilesAgain) {
  Write("Models/Notes.txt", "not a model");
  LogCapture log;
  // Worker, the two huts and Broken make 4: a GLB file counts even when it can't be loaded, and
  // the text file does not.
  EXPECT_EQ(client::ModelLibrary::LoadAll(), 4);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // Broken.glb, once
  // With the file gone, the hut can be drawn only from what LoadAll() kept.
  std::filesystem::remove(dir_.Path() / "Models/Hut_1.glb");
  Node* n = Node::Create("Hut");
  n->AddComponent<MeshRenderer>()->Load(nlohmann::json{{"model", "Models/Hut_1.glb"}});
  Node* broken = Node::Create("Broken");
  broken->AddComponent<MeshRenderer>()->Load(nlohmann::json{{"model", "Models/Broken.glb"}});
  Tick();
  DrawList list = Build();
  EXPECT_NE(ShapeOf(list, "Models/Hut_1.glb"), nullptr);
  // Drawing the broken model adds no second warning, so the failure is remembered as well as the
  // successes.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(ModelDrawTest, AnotherContentRootIsServedItsOwnModelsAndTheFirstKeepsItsOwn) {
  const client::Model* first = client::ModelLibrary::Get("Models/Hut_1.glb");
  ASSERT_NE(first, nullptr);
  app::TempDir other;
  std::filesystem::create_directories(other.Path() / "Models");
  WriteBytes(other.Path() / "Models/Hut_1.glb", FigureGlb("Hut_1", 3, {}));
  {
    // Nested inside the fixture's own root, which is back in force at the end of this block. The
    // same relative path therefore names two files, and the library has to keep them apart.
    ScopedContentRoot moved{other.Path()};
    const client::Model* second = client::ModelLibrary::Get("Models/Hut_1.glb");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The figure made with 3 stands taller than the one made with 1, so the second model really
    // was read from the other directory.
    EXPECT_GT(second->meshes.at(0).boundsMax.y, first->meshes.at(0).boundsMax.y);
    EXPECT_EQ(client::ModelLibrary::Get("Models/Hut_1.glb"), second);
  }
  // Comparing pointers shows that the first model was kept through the change of root, not loaded
  // anew.
  EXPECT_EQ(client::ModelLibrary::Get("Models/Hut_1.glb"), first);
  LogCapture log;
  for (int i = 0; i < 2; ++i) EXPECT_EQ(client::ModelLibrary::Get("Models/Missing.glb"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace islet::test
