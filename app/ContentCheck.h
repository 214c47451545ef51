#pragma once
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace islet::app {

// One check of the content tree (the shipped one, or --content-dir's): its name in the report
// and a function returning one line per problem (empty when all is well). Checks run after the
// reference tables are loaded, on an engine without another scene, and leave nothing behind.
struct ContentCheck {
  const char* name;
  std::vector<std::string> (*run)();
  // Checks what only a window draws or plays (models, sounds, pictures): a headless run, which
  // loads none of it, skips them.
  bool drawn = false;
};

// Every content check, in report order: the one registry that `check`, `sim` and `play` all
// run. Its rows are kept in CheckCommand.cpp, one line per check.
std::span<const ContentCheck> ContentChecks();

// The reference tables' report (as `islet tables` prints it), then each check's: "<name>: no
// problem", or "<name>: N problems" and one indented line per problem. True when the tables
// and every check pass. The single instances the checks loaded are left for the caller to
// reset.
// `headless` leaves out the drawn checks.
bool CheckContent(std::ostream& out, bool headless = false);

// Every node template (Prefab/ and ui/, *.json) is whole: valid JSON (not garbage, not cut
// short, no number beyond a float such as 1e999) that builds a node tree.
std::vector<std::string> CheckTemplateFiles();
// The UI root and, for every window type of the game, its template "ui/Win_<Name>" loads and
// carries that window.
std::vector<std::string> CheckWindows();
// Every atlas (Atlas/*.json) is valid JSON whose sprites each have a colour and a size, or, in
// a picture atlas (one naming its image), a region inside the image.
std::vector<std::string> CheckAtlases();

}  // namespace islet::app
