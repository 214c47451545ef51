#pragma once
#include <string>
#include <string_view>

namespace islet {

class WorldInfo;

// One area of a world: whether it is unlocked (stored). Area 0 is always unlocked; the others
// unlock one by one when the island is filled. Owned by its WorldInfo.
class AreaInfo {
 public:
  static constexpr const char* UNLOCK = "Unlock";

  explicit AreaInfo(int index) : index(index) {}

  // Keeps the world and reads the stored flag (area 0 is stored unlocked first).
  void SetData(WorldInfo* worldInfo);
  // Unlocks the area once: stores the flag, posts AreaUnlock and reports "UnlockLand". An
  // area already unlocked stays as it is and nothing is posted or reported.
  void Unlock();
  std::string GetBaseSaveKey() const;
  std::string GetSaveKey(std::string_view key) const;

  int Index() const { return index; }
  bool IsUnlock() const { return isUnlock; }
  WorldInfo* GetWorldInfo() const { return worldInfo; }

 private:
  int index;
  bool isUnlock = false;
  WorldInfo* worldInfo = nullptr;
};

}  // namespace islet
