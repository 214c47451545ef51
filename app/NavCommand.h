#pragma once
#include <string>
#include <vector>

#include "engine/core/Vector3.h"

namespace islet {
class Node;
}

namespace islet::app {

// What a scan of a scene found, for `islet nav`.
struct NavReport {
  struct Link {
    std::string name;
    Vector3 start, end;
    bool bidirectional = true;
  };
  struct Cut {
    std::string name;
    std::string shape;
    Vector3 position;
    bool enabled = false;
    bool carved = false;
  };
  bool built = false;
  int surfaces = 0;
  int polygons = 0;
  int tiles = 0;
  Vector3 boundsMin, boundsMax;
  std::vector<Link> links;
  std::vector<Cut> cuts;
};

// Scans the navigation mesh of the scene that holds `root` with the graph found under `root`
// (or, when there is none, a temporary graph with the default settings that is removed
// again) and describes it. `built` is false when the scan failed (logged).
NavReport BuildNavReport(Node* root);
// The report as the text `islet nav` prints.
std::string FormatNavReport(const NavReport& report, const std::string& title);

// `islet nav --scene TEMPLATE`: builds the mesh of a template and prints the report.
// Returns 0 when the mesh was built, 1 when the template is missing or nothing walkable was
// found, 2 for a usage error.
int RunNavCommand(int argc, char** argv);

}  // namespace islet::app
