#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace islet::app {

// Where the player's save store lives: the --data-dir value when given, else
// $XDG_DATA_HOME/islet (an absolute XDG_DATA_HOME only), else ~/.local/share/islet. With
// `create` the directory is made when missing. Nothing, with the reason in `error`, when no
// directory can be found or made.
std::optional<std::filesystem::path> ResolveDataDir(const std::optional<std::string>& dataDirOption, bool create,
                                                    std::string& error);

}  // namespace islet::app
