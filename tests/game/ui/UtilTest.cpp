/*
 * Exercises the UI helpers of Util on small node trees built inside each test: finding a component
 * by a slash-separated path, writing numbers and dates as text, and setting a sprite by name. The
 * calls that pass a null target and check no result succeed simply by returning.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Node.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/view/ui/Util.h"
#include "support/EngineTest.h"

namespace islet::test {
namespace {

using UtilTest = EngineTest;

TEST_F(UtilTest, FindsControlsByPathOrNothing) {
  Node* root = Node::Create("Win");
  Node* title = Node::Create("txtTitle", Node::Create("imgBG", Node::Create("Root", root)));
  UiText* text = title->AddComponent<UiText>();
  EXPECT_EQ(Util::GetChildControl<UiText>(root, "Root/imgBG/txtTitle"), text);
  // A path must name each level: txtTitle is a child of imgBG, so leaving that step out finds
  // nothing.
  EXPECT_EQ(Util::GetChildControl<UiText>(root, "Root/txtTitle"), nullptr);
  // The node exists but carries no UiImage; a wrong component type gives null just as a wrong path
  // does.
  EXPECT_EQ(Util::GetChildControl<UiImage>(root, "Root/imgBG/txtTitle"), nullptr);
  EXPECT_EQ(Util::GetChildControl<UiText>(nullptr, "Root"), nullptr);
}

TEST_F(UtilTest, ShowsNumbersAndDatesInTheirShortForms) {
  UiText* text = Node::Create("t")->AddComponent<UiText>();
  Util::SetText(text, 1.5f);
  EXPECT_EQ(text->Text(), "1.5");
  Util::SetText(text, 2.0f);
  EXPECT_EQ(text->Text(), "2");
  using namespace std::chrono;
  Util::SetText(text, year_month_day{year{2024}, month{3}, day{5}});
  EXPECT_EQ(text->Text(), "2024-3-5");
  Util::SetText(nullptr, 1.5f);  // a missing target is no fault
}

TEST_F(UtilTest, AMissingSpriteIsReportedAndLeavesNoPicture) {
  UiImage* image = Node::Create("i")->AddComponent<UiImage>();
  LogCapture log;
  Util::SetSprite(image, "NoSuchSprite", "UI", true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Load_UISprite: sprite = NoSuchSprite, failed!"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprite is null UI/NoSuchSprite"));
  EXPECT_EQ(image->GetSprite(), nullptr);
  Util::SetSprite(static_cast<UiImage*>(nullptr), "NoSuchSprite", "UI");
}

}  // namespace
}  // namespace islet::test
