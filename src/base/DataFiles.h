// Where the show's data files are read from: the working directory first, so
// that a file put there overrides the shipped one, then the installed data
// folder, which the host names once at start (an installed program runs from
// any folder). Without an installed folder only the working directory counts.
#pragma once

#include <string>
#include <vector>

// Sets the installed data folder ("" for none). Call before anything loads.
void setInstalledDataFolder(const std::string& folder);

// The path to open for the data file NAME: NAME itself if it is in the
// working directory, else its path in the installed data folder if that
// folder exists, else NAME. A loader that cannot read the path names it.
std::string dataFilePath(const std::string& name);

// The data files the show has read, for --watch: each path as it was opened,
// once, with the scenes whose builds read it (none for a read outside any
// build), in the order first read.
struct DataFileRead {
    std::string path;
    std::vector<int> scenes;
};
inline constexpr int kNoSceneReading = -1;
// The scene whose build reads from now on (kNoSceneReading outside builds).
void setDataFileReader(int scene);
// Notes that `path` (as opened) was read by the scene building now. Loaders
// call it for the files a save should bring back into the show.
void noteDataFileRead(const std::string& path);
std::vector<DataFileRead> dataFilesRead();
// How many paths dataFilesRead() holds, without copying them.
std::size_t dataFilesReadCount();
// The scenes that read `path`, none if it was never read.
std::vector<int> scenesReading(const std::string& path);
