// Where the show's data files are read from: the working directory first, so
// that a file put there overrides the shipped one, then the installed data
// folder, which the host names once at start (an installed program runs from
// any folder). Without an installed folder only the working directory counts.
#pragma once

#include <string>

// Sets the installed data folder ("" for none). Call before anything loads.
void setInstalledDataFolder(const std::string& folder);

// The path to open for the data file NAME: NAME itself if it is in the
// working directory, else its path in the installed data folder if that
// folder exists, else NAME. A loader that cannot read the path names it.
std::string dataFilePath(const std::string& name);
