// The installed data folder of this executable: PREFIX/share/velmorante for
// a program in PREFIX/games (or any other folder beside share/), found from
// where the running executable lies, so an unpacked tree works anywhere.
// And the folder of its own a launched show works in (--own-folder).
#pragma once

#include <string>

// "" when the executable's own path cannot be read.
std::string installedDataFolder();

// The option that makes the show work in a folder of its own.
inline constexpr const char* kOwnFolderOption = "--own-folder";

// $XDG_STATE_HOME/velmorante, or $HOME/.local/state/velmorante where
// XDG_STATE_HOME is unset, empty or relative (as the XDG base directories
// say); "" when neither gives an absolute folder.
std::string ownFolder();

// Makes ownFolder() (and its parents) if missing and makes it the working
// directory: the build logs go there and a data file put there overrides the
// installed one. False, with `error` set to a line naming the folder, if it
// cannot.
bool enterOwnFolder(std::string& error);
