/*
 * Builds one JSON object from the running game and picks values out of such a tree by pointer.
 * BuildStateDump fetches the current world once and passes it to a small builder for each
 * top-level key that needs it; the other builders read the game's singletons directly. Builders
 * that take a world accept null and then give empty, zero or false values instead of failing.
 * SelectPointer is independent of the game: it splits a pointer into segments and walks the given
 * tree, returning addresses inside it, so that tree must outlive the result and stay unchanged
 * while it is used.
 */
#include "app/SimState.h"

#include <algorithm>
#include <cmath>

#include "app/PrefsJson.h"
#include "app/SimMaterials.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/services/AdService.h"
#include "engine/services/Analytics.h"
#include "game/model/ads/ADRewardMgr.h"
#include "game/view/ads/AdsWindow.h"
#include "game/view/camera/CameraMgr.h"
#include "game/model/guide/GuideMgr.h"
#include "game/view/guide/GuideWindow.h"
#include "game/view/effects/FxCoinProxy.h"
#include "game/view/workers/MoveProxy.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Format.h"
#include "engine/core/Node.h"
#include "engine/nav/NavAgent.h"
#include "engine/ui/UiPath.h"
#include "engine/ui/UiText.h"
#include "game/view/areaview/AreaView.h"
#include "game/model/framework/CurrencyMgr.h"
#include "game/boot/GameStateMgr.h"
#include "game/model/framework/GradeMgr.h"
#include "game/model/store/LocalSave.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/view/ui/BaseWindow.h"
#include "game/view/ui/VeskMsgTipWindow.h"
#include "game/view/ui/WindowMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/CharacterView.h"
#include "game/model/world/AreaInfo.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"
#include "game/view/world/WorldView.h"

namespace islet::app {
namespace {

using Json = nlohmann::ordered_json;

// A float as its shortest text reads back, so dumps do not carry float noise.
Json Number(float v) {
  // JSON has no infinity or NaN, so those become null. For other values the trip through text
  // matters: 0.1f widened directly to double would print as 0.10000000149011612, while reading
  // back "0.1" gives plain 0.1.
  if (!std::isfinite(v)) return nullptr;
  return ParseDouble(FloatToString(v)).value_or(static_cast<double>(v));
}

// Gives the same keys with or without a world, so a pointer to one of them resolves early on too.
// The index comes from WorldMgr rather than from `world`, which is why it needs no null check.
Json WorldJson(WorldInfo* world) {
  Json out = Json::object();
  out["index"] = WorldMgr::Instance().LogWorldIndex();
  Json areas = Json::array();
  bool filling = false;
  if (world) {
    for (auto& area : world->AreaInfoList()) areas.push_back(Json{{"unlocked", area->IsUnlock()}});
    filling = world->GetTaskMgr().IsInFillIsland();
  }
  out["areas"] = std::move(areas);
  out["unlocked_areas"] = world ? world->GetUnlockAreaCount() : 0;
  out["filling"] = filling;
  Json residue = Json::object();
  for (MaterialType m : kSimMaterials) {
    // The residue is summed over the areas of the world, locked ones included. A material with
    // nothing left still gets its key, with 0.
    int n = 0;
    if (world)
      for (auto& area : world->AreaInfoList()) n += area->GetResidueMaterialCount(m, false);
    residue[EnumName(m)] = n;
  }
  out["residue"] = std::move(residue);
  return out;
}

// Objects are keyed by task id as text, so "/tasks/3/state" reaches task 3 directly. The "name"
// member is also what Select compares for an `@NAME` segment, so renaming that key would break
// such pointers.
Json TasksJson(WorldInfo* world) {
  Json out = Json::object();
  if (!world) return out;
  for (auto& task : world->GetTaskMgr().TaskInfoList()) {
    Json need = Json::object();
    for (MaterialType m : kSimMaterials) {
      // Find gives null for a material the task does not list. Writing 0 for it keeps the set of
      // "need" keys equal for all tasks.
      const int* n = task->CurNeedMaterialDic().Find(m);
      need[EnumName(m)] = n ? *n : 0;
    }
    out[std::to_string(task->TaskId())] = Json{{"name", task->Name()},
                                               {"type", EnumName(task->TaskType())},
                                               {"level", task->Level()},
                                               {"max_level", task->MaxLevel()},
                                               {"state", EnumName(task->State())},
                                               {"complete", task->IsComplete()},
                                               {"need", std::move(need)}};
  }
  return out;
}

Json WarehousesJson(WorldInfo* world) {
  Json out = Json::object();
  for (MaterialType m : kSimWarehouseKinds) {
    Json w = Json::object();
    if (world) {
      WarehouseMgr& wh = world->GetWarehouseMgr();
      w["unlocked"] = wh.WarehouseIsUnlock(m);
      w["level"] = TaskMgr::LevelOf(world->GetTaskMgr().GetWarehouseInfo(m));
      w["count"] = wh.GetMaterialCount(m);
      w["limit"] = wh.GetMaterialMaxCount(m);
      w["reserved"] = wh.GetReserveCount(m);
    } else {
      // The keys must match those of the branch above, so that a script polling a warehouse figure
      // finds 0 before the world exists rather than no value.
      w = Json{{"unlocked", false}, {"level", 0}, {"count", 0}, {"limit", 0}, {"reserved", 0}};
    }
    out[EnumName(m)] = std::move(w);
  }
  return out;
}

Json WorkersJson(WorldInfo* world) {
  Json out = Json::array();
  if (!world) return out;
  for (CharacterInfo* c : world->CharacterInfoList()) {
    CharacterView* view = CharacterView::Of(*c);
    Node* node = view ? view->ItemGO() : nullptr;
    // A worker with no view or node is written at the origin, whereas "speed" and "anim_speed"
    // become null when their source is absent. Each step of the chain from view to agent is
    // checked for that reason.
    Vector3 p = node ? node->Position() : Vector3{};
    Json backpack = Json::object();
    for (MaterialType m : kSimMaterials) backpack[EnumName(m)] = c->GetCarryingMaterialCount(m);
    MoveProxy* mover = view ? view->GetMoveProxy() : nullptr;
    Animator* anim = view ? view->Anim() : nullptr;
    out.push_back(Json{{"active_state", EnumName(c->ActiveState())},
                       {"state", EnumName(c->State())},
                       {"task", c->Task() ? Json(c->Task()->TaskId()) : Json(nullptr)},
                       {"position", Json::array({Number(p.x), Number(p.y), Number(p.z)})},
                       {"backpack", std::move(backpack)},
                       {"speed", mover && mover->Agent() ? Number(mover->Agent()->MaxSpeed()) : Json(nullptr)},
                       {"anim_speed", anim ? Number(anim->Speed()) : Json(nullptr)}});
  }
  return out;
}

Json PlacementJson(const AdService::PlacementStats& p) {
  return Json{{"requested", p.requested}, {"shown", p.shown},         {"earned", p.earned},
              {"closed_early", p.closedEarly}, {"failed", p.failed}, {"not_ready", p.notReady}};
}

Json AdsJson() {
  Json offers = Json::object();
  for (ADRewardType type : {ADRewardType::Manager, ADRewardType::CarWorker, ADRewardType::Resources}) {
    ADRewardInfo* info = ADRewardMgr::Instance().GetInfo(type);
    // An offer without an info object is left out entirely, so its key can be absent from
    // "offers".
    if (!info) continue;
    bool inUse = info->State() == ADRewardState::InUse;
    bool shown = info->State() == ADRewardState::Show;
    // "remaining" is the progress fraction times the full reward time: a progress of 0.25 with a
    // maximum of 120 gives 30. It is 0 unless the offer is InUse. "visible" is the time until
    // hiding, held at 0 once that has passed, and is 0 unless the state is Show.
    offers[EnumName(type)] = Json{
        {"state", EnumName(info->State())},
        {"remaining", inUse ? Number(info->GetTimeProgress() * static_cast<float>(info->MaxRewardTime())) : Json(0)},
        {"visible", shown ? Number(std::max(0.0f, info->HideTime() - info->CurTime())) : Json(0)}};
  }
  Json out = Json::object();
  out["offers"] = std::move(offers);
  AdsWindow* win = AdsWindow::Instance();
  // "panel" and "success_pending" need both an open window and an instance; testing `win` before
  // use keeps a missing instance from being dereferenced.
  bool open = WindowMgr::Instance().IsOpen(AdsWindow::kTypeName);
  out["panel"] = open && win ? Json(EnumName(win->CurRewardType())) : Json(nullptr);
  AdService& ads = AdService::Instance();
  out["playing"] = ads.ActivePlacement().empty() ? Json(nullptr) : Json(ads.ActivePlacement());
  out["success_pending"] = open && win && win->HasSuccessAction();
  Json placements = Json::object();
  for (auto& [name, p] : ads.GetPlacementStats()) placements[name] = PlacementJson(p);
  const AdService::InterstitialStats& inter = ads.GetInterstitialStats();
  Json declined = Json::object();
  for (auto& [reason, n] : inter.declined) declined[reason] = n;
  out["service"] = Json{{"placements", std::move(placements)},
                        {"interstitials", Json{{"requested", inter.requested},
                                               {"shown", inter.shown},
                                               {"declined", std::move(declined)}}}};
  return out;
}

Json AnalyticsJson() {
  Json out = Json::array();
  for (const Analytics::Record& e : Analytics::Events()) {
    // Records from "ads" carry a placement and a reason, the others a list of values, so the shape
    // of an entry depends on its "src".
    if (e.src == "ads")
      out.push_back(Json{{"src", e.src}, {"event", e.name}, {"placement", e.placement}, {"reason", e.reason}});
    else
      out.push_back(Json{{"src", e.src}, {"event", e.name}, {"values", e.values}});
  }
  return out;
}

// What the guide's hand points at, in words a test can compare.
Json HandTarget(GuideType step) {
  // These five steps have fixed words and return before the guide window is consulted. Other steps
  // fall through to the name of the object the window points at, or null when there is no window
  // or object.
  switch (step) {
    case GuideType::ClickCreateButton: return "build button";
    case GuideType::ClickLevelUpButton: return "upgrade button";
    case GuideType::ClickBuild: return "build item";
    case GuideType::ClickLevelUp: return "upgrade item";
    case GuideType::CameraScale: return "pinch";
    default: break;
  }
  GuideWindow* win = GuideWindow::Instance();
  Node* go = win ? win->ToGuideGO() : nullptr;
  return go ? Json(go->Name()) : Json(nullptr);
}

Json GuideJson() {
  GuideMgr& guide = GuideMgr::Instance();
  Json queue = Json::array();
  for (GuideType t : guide.CheckGuideList()) queue.push_back(EnumName(t));
  bool shown = WindowMgr::Instance().IsOpen(GuideWindow::kTypeName);
  return Json{{"step", EnumName(guide.CurGuideType())},
              {"in_guide", guide.IsInGuide()},
              {"stopped", guide.IsStop()},
              {"over", guide.IsGuideOver()},
              {"queue", std::move(queue)},
              {"hand", shown && guide.IsInGuide() ? HandTarget(guide.CurGuideType()) : Json(nullptr)}};
}

// Camera values to a thousandth: the smoothing leaves float dust (1e-45) that says nothing.
Json Milli(float v) {
  // Rounding a small negative value leaves negative zero: -0.0004 becomes -0.4, then -0.0. That
  // compares equal to 0, so the next line turns it into a plain 0.0 and the dump never shows
  // "-0.0".
  double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
  return r == 0 ? 0.0 : r;
}

Json CameraJson() {
  CameraMgr& cam = CameraMgr::Instance();
  Camera* c = cam.MainCamera();
  // Without a main camera the keys stay the same, with null for position and size.
  if (!c) return Json{{"position", nullptr}, {"size", nullptr}, {"range_row", cam.RangeRow()}, {"flying", false}};
  Vector3 p = c->GetNode()->Position();
  Vector3 t = cam.TargetPos();
  // Only x and z count towards "flying"; a difference in y is ignored. The limit is on the squared
  // distance, so 1e-4 means 0.01 units: a gap of 0.02 along x gives 0.0004 and counts as flying.
  float dx = t.x - p.x, dz = t.z - p.z;
  return Json{{"position", Json::array({Milli(p.x), Milli(p.y), Milli(p.z)})},
              {"size", Milli(c->OrthographicSize())},
              {"range_row", cam.RangeRow()},
              {"flying", dx * dx + dz * dz > 1e-4f}};
}

Json EffectsJson() {
  Json fly = Json::object();
  // Counts the icons in the scene by kind. A kind starts from 0 when first met, and one with no
  // icon has no key.
  for (FxCoinProxy* icon : Engine::Instance().SceneRoot()->GetComponentsInChildren<FxCoinProxy>()) {
    const std::string& kind = icon->IconName();
    fly[kind] = fly.value(kind, 0) + 1;
  }
  return Json{{"fly", std::move(fly)}};
}

}  // namespace

// Walks from the window to its title node and then to the text component. A closed window or a
// missing link on the way gives an empty string, so the path here must follow the window's layout.
std::string ShownTipText() {
  // Polled every frame: the name is built once (it is too long to be held without the heap).
  static const std::string name = VeskMsgTipWindow::kTypeName;
  if (!WindowMgr::Instance().IsOpen(name)) return "";
  BaseWindow* win = WindowMgr::Instance().GetWindow(name);
  Node* node = win ? FindIndexedPath(win->GetNode(), "Root/imgBG/txtTitle") : nullptr;
  UiText* text = node ? node->GetComponent<UiText>() : nullptr;
  return text ? text->Text() : "";
}

// The order of the add calls is the key order of the dump, because ordered_json keeps insertion
// order. An `only` that names no key gives an empty object.
nlohmann::ordered_json BuildStateDump(const SimRunInfo& info, std::string_view only) {
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  Json out = Json::object();
  // Each key is built only when wanted: a script's check polls one key every frame.
  auto add = [&](const char* key, auto&& build) {
    if (only.empty() || only == key) out[key] = build();
  };
  add("game_seconds", [&] {
    // Rounds to the millisecond and reads the text back, so 12.3456 is written as 12.346.
    return ParseDouble(DoubleToString(std::round(info.gameSeconds * 1000.0) / 1000.0)).value_or(0.0);
  });
  add("frames", [&] { return info.frames; });
  add("seed", [&] { return info.seed; });
  add("game_state", [] { return EnumName(GameStateMgr::Instance().CurState()); });
  add("windows_open", [] { return WindowMgr::Instance().OpenList(); });
  add("tip", [] {
    std::string tip = ShownTipText();
    // Null means the window is closed, while an empty string means it is open without text.
    // ShownTipText alone cannot tell these apart.
    return WindowMgr::Instance().IsOpen(VeskMsgTipWindow::kTypeName) ? Json(tip) : Json(nullptr);
  });
  add("world", [&] { return WorldJson(world); });
  add("tasks", [&] { return TasksJson(world); });
  add("schedule", [&] {
    Json schedule = Json::array();
    if (world)
      for (TaskInfo* t : world->GetTaskMgr().ScheduleList()) schedule.push_back(t->TaskId());
    return schedule;
  });
  add("current_task", [&] {
    TaskInfo* cur = world ? world->GetTaskMgr().CurTask() : nullptr;
    return cur ? Json(cur->TaskId()) : Json(nullptr);
  });
  add("warehouses", [&] { return WarehousesJson(world); });
  add("workers", [&] { return WorkersJson(world); });
  add("counters", [] { return Json{{"gold", CurrencyMgr::Instance().Gold()}, {"grade", GradeMgr::Instance().CurGrade()}}; });
  add("log", [&] { return Json{{"errors", info.errors}, {"warnings", info.warnings}}; });
  add("store", [] {
    Json store = Json::object();
    // The store is read only while it is open; otherwise the key holds an empty object.
    if (LocalSave::IsOpen())
      for (auto& [key, value] : LocalSave::Store().Snapshot()) store[key] = PrefsValueToJson(value);
    return store;
  });
  add("ads", AdsJson);
  add("analytics", AnalyticsJson);
  add("guide", GuideJson);
  add("camera", CameraJson);
  add("effects", EffectsJson);
  return out;
}

namespace {

// Undoes the JSON pointer escapes in a single pass: "~1" is a slash and "~0" a tilde. One pass
// matters for "~01", which must become "~1" and not "/". A tilde before any other character, or at
// the end, is kept.
std::string Unescape(std::string_view seg) {
  std::string out;
  for (size_t i = 0; i < seg.size(); ++i) {
    if (seg[i] == '~' && i + 1 < seg.size() && (seg[i + 1] == '0' || seg[i + 1] == '1')) {
      out += seg[i + 1] == '0' ? '~' : '/';
      ++i;
    } else {
      out += seg[i];
    }
  }
  return out;
}

// Walks down one segment per call and appends the node once the segments run out. A segment that
// does not fit the node simply adds nothing, so a branch that fails leaves the other matches of a
// `*` intact. `underTasks` says that `node` is the value of the top-level "tasks" key.
void Select(const Json& node, const std::vector<std::string>& segs, size_t i, bool underTasks,
            std::vector<const Json*>& out) {
  if (i == segs.size()) {
    out.push_back(&node);
    return;
  }
  const std::string& seg = segs[i];
  bool nextUnderTasks = i == 0 && seg == "tasks";
  if (seg == "*") {
    if (node.is_array() || node.is_object())
      for (const Json& child : node) Select(child, segs, i + 1, false, out);
    return;
  }
  if (node.is_object()) {
    // A lone "@" is too short to name a task and is looked up as a normal key. Otherwise the first
    // task of that name is taken, even if the rest of the pointer then fails inside it.
    if (underTasks && seg.size() > 1 && seg[0] == '@') {
      for (const Json& task : node)
        if (task.is_object() && task.contains("name") && task["name"] == seg.substr(1))
          return Select(task, segs, i + 1, false, out);
      return;
    }
    auto it = node.find(seg);
    if (it != node.end()) Select(*it, segs, i + 1, nextUnderTasks, out);
    return;
  }
  if (node.is_array()) {
    auto index = ParseInt(seg);
    // Comparing the number's own text with the segment admits just one spelling per index: "1"
    // selects the second element, "01" does not.
    if (index && *index >= 0 && static_cast<size_t>(*index) < node.size() && std::to_string(*index) == seg)
      Select(node[static_cast<size_t>(*index)], segs, i + 1, false, out);
  }
}

}  // namespace

std::vector<const nlohmann::ordered_json*> SelectPointer(const nlohmann::ordered_json& root, std::string_view pointer) {
  std::vector<const Json*> out;
  // An empty pointer means the whole document, while a non-empty one has to begin with a slash or
  // it selects nothing.
  if (pointer.empty()) {
    out.push_back(&root);
    return out;
  }
  if (pointer[0] != '/') return out;
  std::vector<std::string> segs;
  size_t pos = 1;
  while (true) {
    size_t end = pointer.find('/', pos);
    // The split comes before the unescaping, so an escaped slash stays inside its segment.
    // "/tasks/@Boat/level" gives "tasks", "@Boat" and "level"; "/" alone gives one empty segment,
    // which looks for an empty key.
    segs.push_back(Unescape(pointer.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos)));
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  Select(root, segs, 0, false, out);
  return out;
}

}  // namespace islet::app
