// Loading a JPEG file for the show: the decoder's outcome becomes a message
// naming the file; a broken file is a load failure.
#include "textures/JpegImage.h"

#include <cstdio>
#include <vector>

#include "base/DataFiles.h"
#include "base/LoadFailure.h"

namespace {
// The whole file, or false if it cannot be opened or read.
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::uint8_t chunk[65536];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}
}  // namespace

JpegImage loadJpegImage(const std::string& name) {
    const std::string path = dataFilePath(name);
    noteDataFileRead(path);
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(path, bytes)) {
        std::fprintf(stderr, "Error reading JPEG file %s!", path.c_str());
        return {};
    }
    JpegDecode decoded = decodeJpeg(bytes.data(), bytes.size());
    switch (decoded.outcome) {
    case JpegOutcome::Loaded:
        break;
    case JpegOutcome::Refused:
        std::fprintf(stderr, "Cannot use JPEG file %s: %s\n", path.c_str(), decoded.reason.c_str());
        break;
    case JpegOutcome::Broken:
        throw LoadFailure("Cannot decode JPEG file " + path + ": " + decoded.reason + "\n",
                          LoadFailure::Stream::Error);
    }
    return std::move(decoded.image);
}
