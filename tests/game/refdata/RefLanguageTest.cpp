/*
 * Checks how label keys turn into text: by the language in force, with parameters filled in, and
 * with the key or the raw text as fallback. Tests that need labels write a small language table
 * and load it straight into RefLanguage's cache. The language starts as English, where the key
 * itself is the text, so a test must switch it before the CN column shows.
 */
#include "game/model/refdata/RefLanguage.h"

#include <gtest/gtest.h>

#include "TablesFixture.h"
#include "game/model/bus/Send.h"

namespace islet {
namespace {

class RefLanguageTest : public test::TablesFixture {
 protected:
  void LoadLabels() {
    // The doubled backslash puts the two characters \n into the file, not a line break, which
    // would split the row. Reading the label turns them into a real newline.
    WriteTable("language", "labels\nKey\tCN\nBuild\t建造\nTwo lines\t第一行\\n第二行\nNoChinese\t\nCount\t{0}个{1}\nBad\t{0\n");
    RefDataMgr::LoadGeneric(RefLanguage::cacheMap());
  }
};

struct LangListener {
  int changes = 0;
  void OnLangChange(const Objs&) { ++changes; }
};

TEST_F(RefLanguageTest, UnloadedKeysComeBackAsThemselves) {
  LogCapture log;
  EXPECT_EQ(RefLanguage::GetValue("hello"), "hello");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "error RefLanguage key:hello"));
  EXPECT_EQ(RefLanguage::GetValue(""), "");
}

TEST_F(RefLanguageTest, TextFollowsTheLanguageInForce) {
  LoadLabels();
  EXPECT_EQ(RefLanguage::CurLang(), SystemLanguage::English);
  EXPECT_EQ(RefLanguage::GetValue("Build"), "Build");

  LangListener listener;
  Send::RegisterMsg(SendType::LangChange, BroadcastCallBack::Bind(&listener, &LangListener::OnLangChange));
  LogCapture log;
  RefLanguage::SetCurLang(SystemLanguage::ChineseSimplified);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Set Language :ChineseSimplified"));
  EXPECT_EQ(listener.changes, 1);
  // The binding holds the address of a local listener, so it is removed by an equal binding before
  // the listener goes out of scope.
  Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack::Bind(&listener, &LangListener::OnLangChange));

  EXPECT_EQ(RefLanguage::GetValue("Build"), "建造");
  EXPECT_EQ(RefLanguage::GetValue("Two lines"), "第一行\n第二行");
  EXPECT_EQ(RefLanguage::GetValue("NoChinese"), "NoChinese");  // known key, empty text: no error
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(RefLanguageTest, ParametersFillTheTextAndABadFormatFallsBackToIt) {
  LoadLabels();
  RefLanguage::SetCurLang(SystemLanguage::Chinese);
  EXPECT_EQ(RefLanguage::GetValueParam("Count", 3, "木头"), "3个木头");
  LogCapture log;
  // The text "{0" has an unclosed brace, so it cannot be formatted: the unformatted text comes
  // back and the error names the key.
  EXPECT_EQ(RefLanguage::GetValueParam("Bad", 1), "{0");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "RefLanguage key:Bad format"));
}

}  // namespace
}  // namespace islet
