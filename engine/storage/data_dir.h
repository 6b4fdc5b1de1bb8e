#pragma once

#include <string>

namespace engine {

// The store's file name inside the data folder.
constexpr const char* STORE_FILE_NAME = "store.db";

// The folder for the game's saved data, first that applies:
// commandLineOverride if not empty; $ROPESLIDE_DATA_DIR; $XDG_DATA_HOME/ropeslide
// (an absolute XDG_DATA_HOME only, following the XDG base-directory rules); $HOME/.local/share/ropeslide;
// "./ropeslide-data". Empty variables count as unset. The folder is not created here.
std::string ResolveDataDir(const std::string& commandLineOverride);

}  // namespace engine
