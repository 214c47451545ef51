/*
 * Fills the weight and height tables and maps a collect kind to its material, both by position in
 * fixed arrays.
 */
#include "game/model/workers/CollectMap.h"

namespace islet {

OrderedMap<MaterialType, int> CollectMap::MaterialHeavyDic;
OrderedMap<MaterialType, float> CollectMap::MaterialHightDic;

void CollectMap::InitMaterialHeavyDic() {
  // Paired by index with AllMaterial, so Stone weighs 2 and Food 1; a longer AllMaterial needs
  // more weights here.
  constexpr int kWeights[] = {1, 2, 1, 2, 2};
  MaterialHeavyDic.clear();
  MaterialHightDic.clear();
  for (size_t i = 0; i < AllMaterial.size(); ++i) {
    MaterialHeavyDic.Insert(AllMaterial[i], kWeights[i]);
    MaterialHightDic.Insert(AllMaterial[i], 0.3f);
  }
}

MaterialType CollectMap::CollectTypeToMaterialType(CollectType type) {
  // Indexed by the enum's number, so the order must follow CollectType.
  static constexpr MaterialType kYield[] = {
      MaterialType::Wood,  MaterialType::Wood, MaterialType::Stone, MaterialType::Stone, MaterialType::Food,
      MaterialType::Food,  MaterialType::Food, MaterialType::Copper, MaterialType::Steel,
  };
  auto i = static_cast<int>(type);
  if (i < 0 || i >= static_cast<int>(std::size(kYield))) return MaterialType::None;
  return kYield[i];
}

}  // namespace islet
