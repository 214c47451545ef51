#pragma once
#include "app/TempDir.h"
#include "game/model/store/LocalSave.h"
#include "support/EngineTest.h"

namespace islet::test {

// A fresh engine with a real, empty store in a temporary directory.
class LocalSaveFixture : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LocalSave::Open(dataDir.Path());
  }
  void TearDown() override {
    EngineTest::TearDown();
    LocalSave::Close();
  }
  // Closes and opens the store again, as the next start of the game does.
  void Reopen() {
    LocalSave::Close();
    LocalSave::Open(dataDir.Path());
  }

  app::TempDir dataDir;
};

}  // namespace islet::test
