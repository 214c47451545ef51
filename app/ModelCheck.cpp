/*
 * Gathers the models named by the JSON templates under Prefab/, then tests each distinct path
 * once. CheckModels reads the budgets and sends each template through Visit, which merges its
 * findings into one map keyed by model path; CheckOne then loads each entry and appends to the
 * shared problem list. The walk has to finish before the tests, because the animator states asked
 * of a model are the union over the templates. A model that does not load does not stop the rest.
 */
#include "app/ModelCheck.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "client/scene/ModelLibrary.h"
#include "engine/assets/ContentRoot.h"

namespace islet::app {
namespace {

// The triangle budgets of the model families, from content/Models/budgets.json (the art
// pipeline's tests read the same file): a file belongs to the first family one of whose
// prefixes starts its name.
constexpr const char* kBudgets = "Models/budgets.json";

struct Family {
  std::string name;
  int triangles = 0;
  std::vector<std::string> prefixes;
};

// The families in file order, or empty with `problem` saying why.
std::vector<Family> ReadFamilies(std::string& problem) {
  std::vector<Family> families;
  auto text = ContentRoot::ReadText(kBudgets);
  // With exceptions turned off, malformed text gives a discarded value, which the next test
  // catches along with a missing file or list.
  nlohmann::json tree = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!text || tree.is_discarded() || !tree.contains("families") || !tree["families"].is_array()) {
    problem = fmt::format("{0}: {1}", kBudgets, text ? "not a list of families" : "file missing");
    return families;
  }
  for (const auto& f : tree["families"]) {
    // The null default makes an absent field fail the same type test as one of the wrong type.
    if (!f.is_object() || !f.value("name", nlohmann::json()).is_string() || !f.value("triangles", nlohmann::json()).is_number_integer() ||
        !f.value("prefixes", nlohmann::json()).is_array()) {
      problem = fmt::format("{0}: a family without a name, a triangle count and prefixes", kBudgets);
      // One bad entry drops the families already read too, so each model that loads then also
      // reports that it has no budget.
      return {};
    }
    Family& family = families.emplace_back(Family{f["name"].get<std::string>(), f["triangles"].get<int>(), {}});
    for (const auto& p : f["prefixes"])
      if (p.is_string()) family.prefixes.push_back(p.get<std::string>());
  }
  return families;
}

// The family of a model file's name, or null when none takes it.
const Family* FamilyOf(const std::vector<Family>& families, std::string_view stem) {
  // File order decides, not the longest match: with prefix "Tree" listed before "TreeBig", a file
  // TreeBig_01 goes to the "Tree" family, so narrower prefixes must come first.
  for (const Family& f : families)
    for (const std::string& p : f.prefixes)
      if (stem.starts_with(p)) return &f;
  return nullptr;
}

// A model and the animator states its template plays it with, across every template.
struct Use {
  std::string where;  // the first template and node naming it
  std::set<std::string> states;
};

// Walks a node and its children depth first. `states` is the set of the nearest animator at or
// above the parent that lists states, null when there is none. `path` is the parent's, so a child
// Door under the root Hut is recorded as "Hut/Door".
void Visit(const nlohmann::json& node, const std::string& tmpl, const std::string& path,
           const std::set<std::string>* states, std::map<std::string, Use>& uses) {
  if (!node.is_object()) return;
  std::string here = path.empty() ? node.value("name", std::string()) : path + "/" + node.value("name", std::string());
  std::set<std::string> own;
  auto components = node.find("components");
  bool hasComponents = components != node.end() && components->is_array();
  if (hasComponents)
    for (const auto& c : *components)
      if (c.is_object() && c.value("type", std::string()) == "Animator" && c.contains("states")) {
        for (const auto& s : c["states"])
          if (s.is_object() && s.contains("name") && s["name"].is_string()) own.insert(s["name"].get<std::string>());
        // Replaces the inherited set for this node and everything below it. It points at a local,
        // which holds because the recursion returns before `own` is destroyed.
        states = &own;
      }
  // A second pass over the components, so that a renderer listed before its node's animator still
  // gets that animator's states.
  if (hasComponents)
    for (const auto& c : *components) {
      if (!c.is_object() || c.value("type", std::string()) != "MeshRenderer") continue;
      std::vector<std::string> paths;
      if (auto m = c.find("model"); m != c.end() && m->is_string()) paths.push_back(m->get<std::string>());
      if (auto ms = c.find("models"); ms != c.end() && ms->is_array())
        for (const auto& m : *ms)
          if (m.is_string()) paths.push_back(m.get<std::string>());
      for (const std::string& p : paths) {
        // A path seen before keeps its first `where` and only gains states: one template playing
        // Idle and another Walk leave the model needing both clips.
        auto [it, added] = uses.try_emplace(p);
        if (added) it->second.where = fmt::format("{0} \"{1}\"", tmpl, here);
        if (states) it->second.states.insert(states->begin(), states->end());
      }
    }
  if (auto children = node.find("children"); children != node.end() && children->is_array())
    for (const auto& child : *children) Visit(child, tmpl, here, states, uses);
}

void CheckOne(const std::string& path, const Use& use, const std::vector<Family>& families,
              std::vector<std::string>& problems) {
  auto problem = [&](const std::string& what) { problems.push_back(fmt::format("{0} ({1}): {2}", path, use.where, what)); };
  // Read as the window reads it: what it would refuse to draw fails here.
  std::string error;
  std::unique_ptr<client::Model> model = client::ModelLibrary::Load(path, error);
  if (!model) {
    problem(error);
    // Without a model there is nothing for the later tests to look at, so a load failure is the
    // only problem reported for it.
    return;
  }
  std::string stem = std::filesystem::path(path).stem().string();
  const Family* family = FamilyOf(families, stem);
  bool character = family && family->name == "character";
  // The views point into `stem`, which has to outlive the list.
  std::vector<std::string_view> parts{stem};
  if (character) parts.insert(parts.end(), {"Hips", "Torso", "Head", "ArmL", "ArmR", "LegL", "LegR", "Trans1"});
  for (std::string_view part : parts)
    if (model->FindNode(part) < 0) problem(fmt::format("no part \"{0}\"", part));
  // A character is posed by its animator; what it holds or wears rides along unposed.
  for (const std::string& state : character ? use.states : std::set<std::string>{})
    if (!model->FindClip(state)) problem(fmt::format("no clip for the animator state \"{0}\"", state));
  // A count equal to the budget passes: 500 triangles against 500 is fine, 501 is a problem.
  if (!family)
    problem(fmt::format("no triangle budget in {0} for the name", kBudgets));
  else if (int tris = model->Triangles(); tris > family->triangles)
    problem(fmt::format("{0} triangles, over the {1} budget of {2}", tris, family->name, family->triangles));
}

}  // namespace

std::vector<std::string> CheckModels() {
  std::map<std::string, Use> uses;
  std::error_code ec;
  std::filesystem::path prefabs = ContentRoot::Get() / "Prefab";
  std::vector<std::filesystem::path> files;
  // A folder that cannot be opened sets `ec`, and the loop then adds no files.
  for (std::filesystem::recursive_directory_iterator it(prefabs, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  // Directory order is unspecified; sorting fixes which template counts as the first to name a
  // model, and so the wording of the problems.
  std::sort(files.begin(), files.end());
  std::vector<std::string> problems;
  std::string problem;
  std::vector<Family> families = ReadFamilies(problem);
  if (!problem.empty()) problems.push_back(problem);
  for (const auto& file : files) {
    std::string tmpl = std::filesystem::relative(file, ContentRoot::Get()).replace_extension().generic_string();
    auto text = ContentRoot::ReadText(tmpl + ".json");
    // A file that could not be read becomes null rather than discarded, and Visit returns at once
    // on it.
    nlohmann::json tree = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (tree.is_discarded()) continue;  // the scene check reports a template that does not read
    Visit(tree, tmpl, "", nullptr, uses);
  }
  for (const auto& [path, use] : uses) CheckOne(path, use, families, problems);
  return problems;
}

}  // namespace islet::app
