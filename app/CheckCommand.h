#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace islet::app {

// Checks the island's scene content against the loaded reference tables and the names the
// game looks up: the world template's children, one land per area with its buildings (one per
// task name, and a building for every task that needs one), node groups, points and fill
// markers, the boat's five stages, the worker templates (their parts, and no agent value the
// game sets itself), and, on a navigation mesh built over the environment, the world and every
// land, that each point stands on the mesh, each facility can be reached from every birth
// point and both ends of every off-mesh link touch the mesh. Needs the tables loaded and an
// engine without another scene; leaves nothing behind. Returns one line per problem, each
// naming the template and the node; empty when all is well.
std::vector<std::string> CheckSceneContent();

// `islet check [--content DIR]`: `islet tables` (the tables' report), then the scene content
// check. Prints every problem; returns 0 when there is none, 1 otherwise, 2 for a bad command
// line.
int RunCheckCommand(int argc, char** argv);
int RunCheckCommand(int argc, char** argv, std::ostream& out);

}  // namespace islet::app
