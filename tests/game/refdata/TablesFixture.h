#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/ContentRoot.h"
#include "engine/core/Log.h"
#include "game/model/framework/CoDelegator.h"
#include "game/model/refdata/RefDataMgr.h"
#include "support/EngineTest.h"

namespace islet::test {

// A fresh engine with the content root pointed at a temporary folder of tables. Tests write
// the tables they need (or copy the shipped ones) and load them as the boot does.
class TablesFixture : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    shipped_ = ContentRoot::Get();
    char pattern[] = "/tmp/islet-tables-XXXXXX";
    dir_ = mkdtemp(pattern);
    std::filesystem::create_directories(dir_ / "refdata");
    ContentRoot::Set(dir_);
  }
  void TearDown() override {
    ContentRoot::Set(shipped_);
    std::filesystem::remove_all(dir_);
    EngineTest::TearDown();
  }

  void WriteTable(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / "refdata" / (name + ".txt"), std::ios::binary) << text;
  }
  // The shipped table's text.
  std::string ShippedTable(const std::string& name) const {
    std::ifstream in(shipped_ / "refdata" / (name + ".txt"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void CopyShippedTables() {
    for (const char* name : {"shop", "task", "world", "backpack", "warehouse"}) WriteTable(name, ShippedTable(name));
  }
  void UseShippedContent() { ContentRoot::Set(shipped_); }

  // Runs RefDataMgr::Init on the routine runner until it ends.
  static void RunInit() {
    RoutineHandle handle = CoDelegator::Coroutine(RefDataMgr::Instance().Init());
    for (int frame = 0; frame < 100 && !handle.IsDone(); ++frame) Tick();
    ASSERT_TRUE(handle.IsDone()) << "RefDataMgr::Init did not finish";
  }

  std::filesystem::path shipped_;
  std::filesystem::path dir_;
};

}  // namespace islet::test
