// The installed data folder of this executable: PREFIX/share/velmorante for
// a program in PREFIX/games (or any other folder beside share/), found from
// where the running executable lies, so an unpacked tree works anywhere.
#pragma once

#include <string>

// "" when the executable's own path cannot be read.
std::string installedDataFolder();
