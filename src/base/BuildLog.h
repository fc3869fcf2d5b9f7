// The progress log a scene builder writes: one flushed line per finished
// build step, so a crash during start-up shows how far the build got.
#pragma once

#include <fstream>
#include <iostream>

class BuildLog {
public:
    // Replaces any old log. An unwritable log is reported once and skipped:
    // nothing reads it back, so the show goes on without it.
    explicit BuildLog(const char* path) : file_(path, std::ios::trunc) {
        if (!file_) std::cerr << "Cannot write the build log " << path << "; building without it.\n";
    }

    void line(const char* text) {
        if (file_) file_ << text << std::endl;
    }

private:
    std::ofstream file_;
};
