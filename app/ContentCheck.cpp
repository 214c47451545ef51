/*
 * Reports faults in the content tree as lines of text. CheckContent drives it: the tables' report
 * comes first, then each registered check runs in turn, and its problems go to the stream and into
 * one overall result. The check functions share the shape the registry expects: they take nothing,
 * return one string per problem and carry on past a bad file, so one run shows as much as it can.
 * Templates and atlases are found by listing folders and parsed here, while windows are found from
 * the registered component types, so a template that is absent altogether is noticed too.
 */
#include "app/ContentCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/TablesCommand.h"
#include "engine/assets/ContentRoot.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Color.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/view/ui/BaseWindow.h"

namespace islet::app {
namespace {

using Json = nlohmann::json;

// The JSON files below `folder` of the content tree, as resource paths without ".json", sorted.
std::vector<std::string> JsonResources(const std::string& folder) {
  std::vector<std::string> out;
  // The suffix is five characters long, so "ui/A.json" becomes "ui/A", the form that ReadText and
  // the template loader are given.
  for (const std::string& entry : ContentRoot::List(folder, true))
    if (entry.ends_with(".json")) out.push_back(entry.substr(0, entry.size() - 5));
  return out;
}

// The parsed file of a resource, or nothing with `why` set.
std::optional<Json> ReadJson(const std::string& resource, std::string& why) {
  auto text = ContentRoot::ReadText(resource);
  if (!text) {
    why = "missing or unreadable";
    return std::nullopt;
  }
  // The last argument turns exceptions off: malformed text comes back as a discarded value, which
  // the next test turns into a reason.
  Json doc = Json::parse(*text, nullptr, false);
  if (doc.is_discarded()) {
    why = "not valid JSON (garbage, cut short, or a number too large)";
    return std::nullopt;
  }
  return doc;
}

// The path inside `j` of its first number that is not finite ("/" for `j` itself), or empty.
// The path is put together only on the way back from such a number.
std::string NonFinite(const Json& j) {
  // "/" marks the value itself as the bad one; callers up the recursion replace it with their own
  // step. For {"a": [1, x]} with x not finite, the calls return "/", then "/1", then "/a/1".
  if (j.is_number_float()) return std::isfinite(j.get<double>()) ? "" : "/";
  if (!j.is_object() && !j.is_array()) return "";
  size_t i = 0;
  for (auto it = j.begin(); it != j.end(); ++it, ++i) {
    std::string where = NonFinite(*it);
    if (where.empty()) continue;
    std::string step = "/" + (j.is_object() ? it.key() : std::to_string(i));
    return where == "/" ? step : step + where;
  }
  return "";
}

}  // namespace

bool CheckContent(std::ostream& out, bool headless) {
  bool ok = ReportTables(out);
  // The caller's setting is kept and put back at the end. The tables' report above has already run
  // under it.
  bool console = Log::ConsoleEnabled();
  Log::SetConsoleEnabled(false);  // every problem is in the report, once
  for (const ContentCheck& check : ContentChecks()) {
    // A skipped check prints no line and does not affect the result.
    if (headless && check.drawn) continue;
    std::vector<std::string> problems = check.run();
    out << (problems.empty() ? fmt::format("{0}: no problem\n", check.name)
                             : fmt::format("{0}: {1} problems\n", check.name, problems.size()));
    for (const std::string& p : problems) out << "  " << EscapeForTerminal(p) << "\n";
    // One failure makes the result false for good, but later checks still run because run() is
    // called before this.
    ok = ok && problems.empty();
  }
  Log::SetConsoleEnabled(console);
  return ok;
}

std::vector<std::string> CheckTemplateFiles() {
  std::vector<std::string> problems;
  LogCapture quiet;  // each problem is reported once, below
  for (const char* folder : {"Prefab", "ui"}) {
    for (const std::string& resource : JsonResources(folder)) {
      std::string why;
      auto doc = ReadJson(resource, why);
      if (doc) {
        if (std::string at = NonFinite(*doc); !at.empty()) why = "a number that is not finite at " + at;
      }
      // Each step runs only while `why` is empty, so a file yields at most one line, naming the
      // first thing wrong with it.
      if (why.empty() && !TemplateLoader::Load(resource)) why = "does not build a node tree";
      if (!why.empty()) problems.push_back(resource + ": " + why);
    }
  }
  return problems;
}

std::vector<std::string> CheckWindows() {
  std::vector<std::string> problems;
  LogCapture quiet;
  if (!TemplateLoader::Load("ui/UIRoot")) problems.push_back("ui/UIRoot: missing or unreadable");
  for (const std::string& type : ComponentRegistry::Names()) {
    // The registry lists names only, so an instance is made from empty settings just to see
    // whether the type is a window; it is dropped at the end of the pass.
    std::unique_ptr<Component> made = ComponentRegistry::Create(type, Json::object());
    if (!dynamic_cast<BaseWindow*>(made.get())) continue;
    std::string resource = "ui/Win_" + type;
    Node* tpl = TemplateLoader::Load(resource);
    if (!tpl) {
      problems.push_back(resource + ": missing or unreadable (the game opens the window " + type + ")");
      continue;
    }
    BaseWindow* win = tpl->GetComponent<BaseWindow>();
    // Loading is not enough: a template copied from another window would load but hold the wrong
    // type.
    if (!win || win->TypeName() != type) problems.push_back(resource + ": does not carry the window " + type);
  }
  return problems;
}

std::vector<std::string> CheckAtlases() {
  std::vector<std::string> problems;
  for (const std::string& resource : JsonResources("Atlas")) {
    std::string why;
    auto doc = ReadJson(resource, why);
    if (!doc) {
      problems.push_back(resource + ": " + why);
      continue;
    }
    // The object test must come first, since indexing a JSON array or string by key throws.
    if (!doc->is_object() || !doc->contains("sprites") || !(*doc)["sprites"].is_object()) {
      problems.push_back(resource + ": no \"sprites\" object");
      continue;
    }
    if (doc->contains("image")) {
      // A picture atlas: each sprite is a region [x, y, w, h] of its image, inside the image's
      // size (whether the picture itself loads is the pictures' check).
      const Json& whole = (*doc)["size"];
      bool wholeOk = whole.is_array() && whole.size() == 2 && whole[0].is_number() && whole[1].is_number();
      for (auto& [name, region] : (*doc)["sprites"].items()) {
        bool ok = wholeOk && region.is_array() && region.size() == 4;
        for (size_t i = 0; ok && i < 4; ++i)
          ok = region[i].is_number() && std::isfinite(region[i].get<double>()) && region[i].get<double>() >= 0;
        // `ok` guards the indexing: the region is known to be four numbers by now. Touching the
        // edge is allowed: in an image 256 wide, x 200 with w 56 passes (256), and x 201 with w 56
        // fails (257).
        ok = ok && region[2].get<double>() > 0 && region[3].get<double>() > 0 &&
             region[0].get<double>() + region[2].get<double>() <= whole[0].get<double>() &&
             region[1].get<double>() + region[3].get<double>() <= whole[1].get<double>();
        if (!ok) problems.push_back(resource + ": sprite \"" + name + "\" is not a region [x, y, w, h] inside the image");
      }
      continue;
    }
    for (auto& [name, sprite] : (*doc)["sprites"].items()) {
      // A null pointer stands for a sprite that is not an object or has no size; the tests below
      // then stop before reading it.
      const Json* size = sprite.is_object() && sprite.contains("size") ? &sprite["size"] : nullptr;
      bool sizeOk = size && size->is_array() && size->size() == 2 && (*size)[0].is_number() &&
                    (*size)[1].is_number() && (*size)[0].get<double>() > 0 && (*size)[1].get<double>() > 0 &&
                    std::isfinite((*size)[0].get<double>()) && std::isfinite((*size)[1].get<double>());
      bool colorOk = sprite.is_object() && sprite.contains("color") && sprite["color"].is_string() &&
                     Color::FromHex(sprite["color"].get<std::string>()).has_value();
      // A sprite with both faults still gets a single line.
      if (!sizeOk || !colorOk)
        problems.push_back(resource + ": sprite \"" + name + "\" needs a colour (#RRGGBB) and a size of two positive numbers");
    }
  }
  return problems;
}

}  // namespace islet::app
