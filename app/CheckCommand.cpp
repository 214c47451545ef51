/*
 * Runs the content checks behind `islet check` and turns their outcome into exit status 0 or 1.
 * ContentChecks lists the checks by name, and SceneCheck is the one that builds the island from
 * its templates and looks for missing parts and unreachable places. Its steps feed each other
 * through shared lists: placing the world fills the lands, checking the lands collects the
 * building names that the task rows are compared with, and the navigation step gathers the birth
 * points from which walks are tried. Their order in Run therefore matters.
 */
#include "app/CheckCommand.h"

#include <fmt/format.h>

#include <iostream>
#include <set>
#include <utility>

#include "app/Args.h"
#include "app/ContentCheck.h"
#include "app/ModelCheck.h"
#include "app/PictureCheck.h"
#include "app/SoundCheck.h"
#include "app/TablesCommand.h"
#include "app/UiCheck.h"
#include "engine/assets/ContentRoot.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavCut.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "game/view/areaview/DigBrandProxy.h"
#include "game/view/production/ForgingView.h"
#include "game/model/refdata/RefTask.h"
#include "game/model/refdata/RefWorld.h"
#include "game/view/workers/GetObjectProxy.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet::app {
namespace {

constexpr const char* kCheckUsage =
    "usage: islet check [--content-dir DIR]\n"
    "  Checks the content as `sim` and `play` do before they start: the reference tables (the report of\n"
    "  `islet tables`), the island's scene against them (every looked-up child, every building against its\n"
    "  task row, reachability on the navigation mesh), every node template, the UI root and every window's\n"
    "  template, the atlases, every drawn text in every language's strings, every sound and every\n"
    "  sprite's picture, and every model a template names (parts, clips, triangle budget). Prints\n"
    "  every problem; exits 1 when there is one.\n"
    "  --content-dir DIR   the content tree to check instead of the shipped one (ISLET_CONTENT_DIR too)\n"
    "  --ui                also every window in each of its states at 450x800, 360x640 and 1080x1920 in\n"
    "                      every language: text under 11 px, contrast under 4.5:1, text over its rect or\n"
    "                      another text, a tappable node under 44x44 px, a node off screen\n";

constexpr int kBoatStages = 5;
// How far a point may lie from the mesh, and how close a walk must end to its target.
constexpr float kOnMesh = 0.5f;
// Allowed horizontal gap between a walk's end and its target: tasks and material nodes here, then
// the Boat, then single points.
constexpr float kTaskStop = 1.5f;
constexpr float kBoatStop = 4.0f;
constexpr float kPointStop = 1.0f;

// Areas count from 0 and template names from 1: area 0 is "T01", area 3 is "T04".
std::string LandName(int i) { return "T0" + std::to_string(i + 1); }

// Good for one run: the lists are filled and not cleared, so each check makes a fresh object.
class SceneCheck {
 public:
  std::vector<std::string> Run() {
    const RefWorld* world = RefWorld::GetRef(0);
    // Both counts come from this row, so without it there is nothing to measure the scene against.
    if (!world) return {"refdata/world: no world row 0"};
    landCount = world->LandCount;
    characterCount = world->CharacterCount;
    // The scene is built live (the navigation mesh needs active nodes) under one root that goes
    // at the end; what its behaviours log while it stands is not content's fault.
    LogCapture quiet;
    Node* root = Node::Create("SceneCheck");
    Node* env = Place("Prefab/Env", root);
    Node* worldNode = Place("Prefab/World/World_0", root);
    if (worldNode) CheckWorld(*worldNode);
    for (int i = 0; worldNode && i < static_cast<int>(lands.size()); ++i) CheckLand(i);
    CheckTaskRows();
    CheckCharacters();
    if (env && worldNode) CheckNavigation(*env, *worldNode);
    // The pointers in `lands` lead into this tree and must not be used after this line. The
    // problems are plain strings and outlive it.
    Engine::DestroyImmediate(root);
    return problems;
  }

 private:
  Node* Place(const std::string& path, Node* parent) {
    Node* n = TemplateLoader::Instantiate(path, parent);
    if (!n) Problem(path, "", "template missing or unreadable");
    // Drops the template's own offset, so a land stands exactly on its AreaRoot anchor. The
    // distances measured in CheckNavigation depend on that.
    if (n) n->SetLocalPosition(Vector3::Zero());
    return n;
  }
  // With a node name the message reads `Prefab/Env: "Env" carries no NavGraph`; with an empty one
  // it is only `Prefab/Env: template missing or unreadable`.
  void Problem(const std::string& tmpl, const std::string& node, const std::string& what) {
    problems.push_back(node.empty() ? fmt::format("{0}: {1}", tmpl, what) : fmt::format("{0}: \"{1}\" {2}", tmpl, node, what));
  }
  // A child at `path` below `n`, reported as missing when absent.
  Node* Need(Node& n, const std::string& tmpl, const std::string& path) {
    Node* c = n.Find(path);
    if (!c) Problem(tmpl, path, "missing");
    return c;
  }

  void CheckWorld(Node& w) {
    const std::string t = "Prefab/World/World_0";
    for (const char* name : {"CharacterRoot", "AD_CharacterPoint", "CharacterManagerPoint"}) Need(w, t, name);
    if (Node* areas = Need(w, t, "AreaRoot")) {
      if (areas->ChildCount() != landCount || landCount > 4)
        Problem(t, "AreaRoot", fmt::format("has {0} anchors for LandCount {1} (at most 4)", areas->ChildCount(), landCount));
      // Bounded by both counts, so a mismatch reported above still lets the lands that have an
      // anchor be placed.
      for (int i = 0; i < areas->ChildCount() && i < landCount; ++i) {
        Node* land = Place("Prefab/Area/" + LandName(i), areas->GetChild(i));
        // Stopping here keeps lands[i] the same as area i, which CheckLand and CheckNavigation
        // rely on; skipping the land would shift the later ones. It also ends the remaining checks
        // of the world node.
        if (!land) return;
        lands.push_back(land);
      }
    }
    // One point for each worker and one more for the hired one: three workers need four.
    if (Node* birth = Need(w, t, "BirthRoot"); birth && birth->ChildCount() < characterCount + 1)
      Problem(t, "BirthRoot", fmt::format("has {0} points for {1} workers and the hired one", birth->ChildCount(), characterCount));
    if (Node* wander = Need(w, t, "ManagerWanderRoot"); wander && wander->ChildCount() == 0)
      Problem(t, "ManagerWanderRoot", "has no point");
    if (Node* refresh = Need(w, t, "NavMeshRefresh"); refresh && !refresh->GetComponent<NavCut>())
      Problem(t, "NavMeshRefresh", "carries no NavCut");
  }

  void CheckLand(int i) {
    Node& land = *lands[i];
    const std::string t = "Prefab/Area/" + LandName(i);
    const std::string marker = "reclamation_" + std::to_string(i + 1);
    // Each land but the last carries the marker that leads to the next. With four lands, areas 0
    // to 2 need reclamation_1 to reclamation_3, and area 3 must not have reclamation_4.
    if (i < landCount - 1) {
      if (Node* m = Need(land, t, marker); m && (!m->GetComponent<DigBrandProxy>() || !m->GetComponent<Collider>()))
        Problem(t, marker, "lacks its DigBrandProxy or its tap collider");
    } else if (land.Find(marker)) {
      Problem(t, marker, "leads past the last area");
    }
    if (Node* rescue = Need(land, t, "RescuePoint"); rescue && rescue->ChildCount() == 0)
      Problem(t, "RescuePoint", "has no child");
    Node* materials = Need(land, t, "MaterialsRoot");
    std::set<std::string> groups;
    for (int g = 0; materials && g < materials->ChildCount(); ++g) {
      const std::string& name = materials->GetChild(g)->Name();
      auto kind = EnumFromName<CollectType>(name);
      // Fish and Forging are CollectType names too, but neither is accepted as a group of material
      // nodes.
      if (!kind || *kind == CollectType::Fish || *kind == CollectType::Forging)
        Problem(t, "MaterialsRoot/" + name, "is not a node kind");
      // insert() gives false for a name already in the set, which is how a second group of the
      // same kind shows up.
      if (!groups.insert(name).second) Problem(t, "MaterialsRoot/" + name, "appears twice");
      for (const auto& node : materials->GetChild(g)->Children())
        if (node->ChildCount() == 0) Problem(t, "MaterialsRoot/" + name + "/" + node->Name(), "has no model");
    }
    Node* tasks = Need(land, t, "Task");
    for (int c = 0; tasks && c < tasks->ChildCount(); ++c) {
      Node& b = *tasks->GetChild(c);
      const std::string path = "Task/" + b.Name();
      const RefTask* row = TaskByName(b.Name());
      if (!row) Problem(t, path, "has no task row");
      // A building may stand on a later area than its task asks for, but not on an earlier one:
      // "Land-2" is reported on area 1 and passes on area 2.
      if (row && RequiresLand(*row) > i)
        Problem(t, path, fmt::format("stands on area {0} but its task needs area {1}", i, RequiresLand(*row)));
      // Recorded even without a task row or on a wrong area, so CheckTaskRows does not report the
      // same building as absent.
      buildings.insert(b.Name());
      if (b.Name() == "Boat") {
        Node* stages = b.GetChild(0);
        if (!stages || stages->ChildCount() < kBoatStages) Problem(t, path, "has fewer than five stages");
      } else if (b.Name() == "Farm") {
        Need(land, t, "Task/Farm/Farm");
        // Relies on the groups gathered from MaterialsRoot above, so that loop has to come first.
        if (!groups.count("Farm")) Problem(t, "MaterialsRoot/Farm", "missing for the farm's plots");
      } else if (b.Name() == "Forging factory") {
        if (!b.GetComponent<ForgingView>()) Problem(t, path, "carries no ForgingView");
        for (const char* part : {"ThrowPoint", "cauldron_LOD_group", "hammer_metal"}) Need(land, t, path + "/" + part);
      } else if (b.Name() == "Timber warehouse" || b.Name() == "Stone warehouse" || b.Name() == "tent" ||
                 b.Name() == "ore warehouse") {
        Need(land, t, path + "/PutRoot");
      }
    }
    // Only the first land needs the Workbench. A missing Task node has been reported already, so
    // it is not followed by a second message.
    if (i == 0 && tasks) Need(land, t, "Task/Workbench");
  }

  // The area a task's first level asks for ("Land-k" in its first condition group), 0 without.
  static int RequiresLand(const RefTask& row) {
    // "Land-2_Land-3" is cut to "Land-2", and the digits after the five characters of "Land-" give
    // 2. Without an underscore the whole text is searched.
    const std::string first = row.Precondition.substr(0, row.Precondition.find('_'));
    size_t at = first.find("Land-");
    return at == std::string::npos ? 0 : std::atoi(first.c_str() + at + 5);
  }
  static const RefTask* TaskByName(const std::string& name) {
    // Rows are keyed by id, so a name takes a scan; the first row that matches is returned.
    for (const auto& [id, row] : RefTask::cacheMap())
      if (row.Name == name) return &row;
    return nullptr;
  }

  void CheckTaskRows() {
    // Runs after all the lands have been checked, when `buildings` is complete. Tools and tasks of
    // other types need no building.
    for (const auto& [id, row] : RefTask::cacheMap())
      if (row.TaskType == TaskType::CreateTask && !row.IsTool && !buildings.count(row.Name))
        Problem("Prefab/Area", row.Name, fmt::format("(task {0}) has no building on any land", id));
  }

  void CheckCharacters() {
    std::vector<std::string> names;
    // A count of 3 gives Character_0 to Character_2, and the hired worker's Character_Ad is added
    // after them.
    for (int i = 0; i < characterCount; ++i) names.push_back("Character_" + std::to_string(i));
    names.push_back("Character_Ad");
    for (const std::string& name : names) {
      const std::string t = "Prefab/Character/" + name;
      // Loaded but not placed in the scene: these checks read only the template's components and
      // children.
      Node* c = TemplateLoader::Load(t);
      if (!c) {
        Problem(t, "", "template missing or unreadable");
        continue;
      }
      if (!c->GetComponent<NavAgent>() || !c->GetComponent<NavCut>() || !c->GetComponent<CapsuleCollider>() ||
          !c->GetComponent<GetObjectProxy>())
        Problem(t, name, "lacks a NavAgent, NavCut, CapsuleCollider or GetObjectProxy");
      for (const char* part : {"Trans1", "Trans2", "Trans3", "Trans4"})
        if (!FindDeep(*c, part)) Problem(t, part, "missing");
      // The game sets these itself: the speed from the "Speed" upgrade, the end distance from
      // each walk's stopping distance. A value in the template would never be seen.
      static const NavAgent defaults;
      // A freshly made agent supplies the values to compare with, so a template that writes out
      // the default itself is not reported.
      if (const NavAgent* agent = c->GetComponent<NavAgent>();
          agent && (agent->MaxSpeed() != defaults.MaxSpeed() ||
                    agent->EndReachedDistance() != defaults.EndReachedDistance()))
        Problem(t, name, "sets the NavAgent's maxSpeed or endReachedDistance, which the game sets for every walk");
    }
    if (Node* speed = TemplateLoader::Load("Prefab/Character/Character_Speed"))
      Need(*speed, "Prefab/Character/Character_Speed", "Character/FX/AuraCharge");
    else
      Problem("Prefab/Character/Character_Speed", "", "template missing or unreadable");
  }
  // Searches depth first below `n`, leaving out `n` itself, and returns the first match. Unlike
  // Need it takes a bare name, so the part may hang at any depth.
  static Node* FindDeep(Node& n, const std::string& name) {
    for (const auto& c : n.Children()) {
      if (c->Name() == name) return c.get();
      if (Node* d = FindDeep(*c, name)) return d;
    }
    return nullptr;
  }

  void CheckNavigation(Node& env, Node& w) {
    NavGraph* graph = env.GetComponent<NavGraph>();
    if (!graph) {
      Problem("Prefab/Env", "Env", "carries no NavGraph");
      return;
    }
    // Scanned once, with all the lands in place, so the walks below can cross from one land to
    // another. Without a mesh none of the later questions can be answered.
    if (!graph->Scan()) {
      Problem("Prefab/Env", "Env", "the navigation mesh of the whole island could not be built");
      return;
    }
    for (const std::string& link : graph->LinksOffMesh())
      Problem("Prefab/Area", link, "has an end that does not touch the navigation mesh");
    Node* birth = w.Find("BirthRoot");
    // With no birth point `starts` would stay empty, and Reach would then pass any place without
    // trying a walk.
    if (!birth || birth->ChildCount() == 0) return;
    const std::string t = "Prefab/World/World_0";
    // Filled completely before the first OnMesh, which ends in Reach; in a single loop the first
    // points would be tried from only some of the starts.
    for (const auto& b : birth->Children()) starts.emplace_back("BirthRoot/" + b->Name(), b->Position());
    for (const auto& b : birth->Children()) OnMesh(t, *b, "BirthRoot/" + b->Name());
    for (const char* p : {"AD_CharacterPoint", "CharacterManagerPoint"})
      if (Node* n = w.Find(p)) OnMesh(t, *n, p);
    if (Node* wander = w.Find("ManagerWanderRoot"))
      for (const auto& p : wander->Children()) OnMesh(t, *p, "ManagerWanderRoot/" + p->Name());
    for (int i = 0; i < static_cast<int>(lands.size()); ++i) {
      Node& land = *lands[i];
      const std::string lt = "Prefab/Area/" + LandName(i);
      if (Node* rescue = land.Find("RescuePoint"); rescue && rescue->ChildCount() > 0)
        OnMesh(lt, *rescue->GetChild(0), "RescuePoint/" + rescue->GetChild(0)->Name());
      // Neither point is required of a land; one that exists must be reachable.
      for (const char* p : {"FishingPoint", "ForgingPoint"})
        if (Node* n = land.Find(p)) Reach(lt, *n, p, kPointStop);
      if (Node* marker = land.Find("reclamation_" + std::to_string(i + 1)))
        Reach(lt, *marker, marker->Name(), kPointStop);
      // A walk to the Boat may end up to 4.0 away, to another task up to 1.5.
      if (Node* tasks = land.Find("Task"))
        for (const auto& b : tasks->Children())
          Reach(lt, *b, "Task/" + b->Name(), b->Name() == "Boat" ? kBoatStop : kTaskStop);
      if (Node* materials = land.Find("MaterialsRoot"))
        for (const auto& g : materials->Children())
          for (const auto& n : g->Children()) Reach(lt, *n, "MaterialsRoot/" + g->Name() + "/" + n->Name(), kTaskStop);
    }
  }
  void OnMesh(const std::string& t, const Node& n, const std::string& path) {
    NavGraph* graph = NavWorld::Instance().MainGraph();
    auto near = graph->NearestPoint(n.Position());
    Vector3 d = near ? *near - n.Position() : Vector3::Zero();
    // Height is left out, so a point above or below the mesh still counts as on it. Offsets of 0.3
    // in x and z make 0.42 and pass; 0.4 in both make 0.57 and fail.
    if (!near || Vector3(d.x, 0, d.z).Magnitude() > kOnMesh) Problem(t, path, "does not stand on the navigation mesh");
    // The stop is 0.5 + 1.0 = 1.5: the gap allowed from the mesh plus the usual distance for a
    // point. A place off the mesh can thus be reported twice, for standing there and for being out
    // of reach.
    Reach(t, n, path, kOnMesh + kPointStop);
  }
  // Every worker starts at a birth point: the place must be reached from each of them (the
  // first that fails is named).
  void Reach(const std::string& t, const Node& n, const std::string& path, float stop) {
    for (const auto& [from, at] : starts) {
      NavPath p = NavWorld::Instance().MainGraph()->FindPath(at, n.Position());
      if (p.status == NavPathStatus::None || p.points.empty()) {
        Problem(t, path, "cannot be reached from " + from);
        return;
      }
      // Having a path is not enough, so its last point is measured as well. One that ends 2.0
      // short fails a task's 1.5 but passes the Boat's 4.0.
      Vector3 d = p.points.back() - n.Position();
      if (Vector3(d.x, 0, d.z).Magnitude() > stop) {
        Problem(t, path, fmt::format("cannot be reached within {0} from {1}", stop, from));
        return;
      }
    }
  }

  int landCount = 0;
  int characterCount = 0;
  // Indexed by area number; the nodes belong to the scene root made in Run.
  std::vector<Node*> lands;
  // Names of the children of the lands' Task nodes.
  std::set<std::string> buildings;
  std::vector<std::pair<std::string, Vector3>> starts;  // birth points: name, position
  std::vector<std::string> problems;
};

}  // namespace

std::vector<std::string> CheckSceneContent() { return SceneCheck().Run(); }

std::span<const ContentCheck> ContentChecks() {
  // One row per check, in report order.
  static const ContentCheck checks[] = {
      {"scene", CheckSceneContent},
      {"templates", CheckTemplateFiles},
      {"windows", CheckWindows},
      {"atlases", CheckAtlases},
      {"strings", CheckStrings},
      // What only a window draws or plays: a headless run loads none of it.
      {"models", CheckModels, true},
      {"sounds", CheckSounds, true},
      // The window draws a missing picture as its stand-in, but shipped content has them all.
      {"pictures", CheckPictures, true},
  };
  // The table is static, so the span stays valid after the return.
  return checks;
}

int RunCheckCommand(int argc, char** argv) { return RunCheckCommand(argc, argv, std::cout); }

int RunCheckCommand(int argc, char** argv, std::ostream& out) {
  // Skips the program name and the command: in `islet check --ui` the options begin at argv[2].
  Args args(argc, argv, 2);
  // Asked first, so a call for help succeeds even beside an option that would be refused.
  if (args.WantsHelp()) {
    out << kCheckUsage;
    return 0;
  }
  // The older name of the option, still taken from scripts that pass it.
  auto content = args.Value("--content");
  bool ui = args.Flag("--ui");
  args.RejectUnknown();
  if (!args.Ok()) return args.ReportError("islet", kCheckUsage);
  // Has to come before the checks, which load their content from this root. Bad arguments have
  // returned by now, so they leave the root as it was.
  if (content) ContentRoot::Set(*content);
  // The tables first, with their own report; the rest is checked against what they hold.
  bool whole = CheckContent(out);
  // --ui adds the drawn screens at every size in every language (a whole autoplayed game).
  int screens = whole && ui ? RunUiCheck(out) : 0;
  // `screens` is also 0 when the screens were not drawn, either because --ui was absent or because
  // the content had already failed; in the second case `whole` makes the status 1.
  return whole && screens == 0 ? 0 : 1;
}

}  // namespace islet::app
