/*
 * Loads a template, scans its navigation mesh and prints what the scan found. The command
 * instantiates the scene, BuildNavReport copies the graph's results into a plain NavReport, and
 * FormatNavReport turns that into text without touching the scene. A template with an AreaRoot
 * child is reported while its lands are being added, so the same root is scanned more than once.
 */
#include "app/NavCommand.h"

#include <cstdio>
#include <string>

#include "app/Args.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Node.h"
#include "engine/nav/NavCut.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavLink.h"

namespace islet::app {
namespace {

constexpr const char* kUsage =
    "usage: islet nav --scene TEMPLATE\n"
    "\n"
    "Builds the navigation mesh of a node template (a resource path under content/, such as\n"
    "Prefab/World/World_0) and prints its polygon count, bounds, off-mesh links and cuts.\n"
    "\n"
    "options:\n"
    "  --scene TEMPLATE  the template to load into an empty scene\n"
    "  --help, -h        this text\n";

std::string Text(const Vector3& p) {
  return "(" + FloatToString(p.x) + ", " + FloatToString(p.y) + ", " + FloatToString(p.z) + ")";
}

}  // namespace

NavReport BuildNavReport(Node* root) {
  NavReport r;
  if (!root) return r;
  NavGraph* graph = root->GetComponentInChildren<NavGraph>(true);
  Node* temporary = nullptr;
  // A graph made here is attached under root.
  if (!graph) {
    temporary = Node::Create("NavReportGraph", root);
    graph = temporary->AddComponent<NavGraph>();
  }
  // The scan comes first, since every count, bound and link below is read from the graph it
  // leaves, and each cut's carved flag is read after it too.
  r.built = graph->Scan();
  r.surfaces = graph->SurfaceCount();
  r.polygons = graph->PolygonCount();
  r.tiles = graph->TileCount();
  r.boundsMin = graph->BoundsMin();
  r.boundsMax = graph->BoundsMax();
  for (const NavBakedLink& l : graph->Links()) r.links.push_back({l.name, l.start, l.end, l.bidirectional});
  for (const NavCut* c : root->GetComponentsInChildren<NavCut>(true))
    r.cuts.push_back({c->GetNode()->Path(), EnumName(c->Shape()),
                      c->GetNode()->TransformPoint(c->Center()), c->IsActiveAndEnabled(), c->IsCarved()});
  // Left in place, this graph would be found by the next BuildNavReport on the same root and used
  // as if the scene had brought its own.
  if (temporary) Engine::DestroyImmediate(temporary);
  return r;
}

std::string FormatNavReport(const NavReport& r, const std::string& title) {
  std::string out = "navigation mesh of " + title + (r.built ? "" : " (not built)") + "\n";
  out += "  surfaces: " + std::to_string(r.surfaces) + "\n";
  out += "  polygons: " + std::to_string(r.polygons) + " in " + std::to_string(r.tiles) + " tiles\n";
  out += "  bounds: " + Text(r.boundsMin) + " to " + Text(r.boundsMax) + "\n";
  out += "  links: " + std::to_string(r.links.size()) + "\n";
  for (const auto& l : r.links)
    out += "    " + l.name + ": " + Text(l.start) + (l.bidirectional ? " <-> " : " -> ") + Text(l.end) + "\n";
  out += "  cuts: " + std::to_string(r.cuts.size()) + "\n";
  for (const auto& c : r.cuts)
    out += "    " + c.name + ": " + c.shape + " at " + Text(c.position) + (c.enabled ? ", enabled" : ", disabled") +
           (c.carved ? ", carved" : "") + "\n";
  return out;
}

int RunNavCommand(int argc, char** argv) {
  Args args(argc, argv, 2);
  if (args.WantsHelp()) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  auto scene = args.Value("--scene");
  args.RejectUnknown();
  // Reported only when nothing failed before.
  if (args.Ok() && !scene) args.Fail("--scene is required");
  if (!args.Ok()) {
    return args.ReportError("islet nav", kUsage);
  }
  Node* root = TemplateLoader::Instantiate(*scene);
  if (!root) {
    std::fprintf(stderr, "islet nav: no template at %s\n", scene->c_str());
    return 1;
  }
  Node* areas = nullptr;
  // Direct children only; if several bear the name, the last one is used.
  for (const auto& c : root->Children())
    if (c->Name() == "AreaRoot") areas = c.get();
  if (!areas) {
    NavReport report = BuildNavReport(root);
    std::fputs(FormatNavReport(report, *scene).c_str(), stdout);
    return report.built ? 0 : 1;
  }
  // A world's lands ("Area/T0<i+1>" under its area anchors) are placed by the game as areas
  // unlock: the mesh is shown as the island starts (area 0) and as it ends (every area).
  bool built = true;
  // Lands pile up under the one root. With three anchors, T01 is placed and reported, T02 is
  // placed silently, and T03 is placed before the second report, which covers all three. With a
  // single anchor the first and last pass are the same, so one report is printed. A land whose
  // template does not load is skipped and the mesh is reported without it.
  for (int i = 0; i < areas->ChildCount(); ++i) {
    Node* land = TemplateLoader::Instantiate("Prefab/Area/T0" + std::to_string(i + 1), areas->GetChild(i));
    if (land) land->SetLocalPosition(Vector3::Zero());
    if (i == 0 || i == areas->ChildCount() - 1) {
      NavReport report = BuildNavReport(root);
      std::fputs(FormatNavReport(report, *scene + (i == 0 ? ", area 0 only" : ", all areas")).c_str(), stdout);
      // One failed scan makes the exit status 1, but the later report is still printed.
      built = built && report.built;
    }
  }
  return built ? 0 : 1;
}

}  // namespace islet::app
