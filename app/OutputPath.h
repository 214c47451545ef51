#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace islet::app {

// Guards the save against the program's own output files (traces, state dumps, screenshots,
// recordings): an output that would land on the store, its log, index or lock files, or on
// any other file of a data folder, is refused before anything is opened.
//
// `option` is the option's name for the message ("--trace"); `dataDirs` are the folders whose
// files must stay untouched (the run's data folder, and the player's own when it differs).
// Symbolic links (a dangling one included), "..", and hard links (the same inode under another
// name) are all seen through. Returns the one-line reason naming the output and the file it
// would overwrite, or empty when the output is safe to write.
std::string OverSaveProblem(const std::string& option, const std::filesystem::path& output,
                              const std::vector<std::filesystem::path>& dataDirs);

// The folders OverSaveProblem guards for a run on `dataDir`: it, and the player's data folder
// when one can be found and differs.
std::vector<std::filesystem::path> GuardedDataDirs(const std::filesystem::path& dataDir);

}  // namespace islet::app
