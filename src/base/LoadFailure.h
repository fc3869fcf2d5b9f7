// A file or GL program the show cannot do without failed to load. The loader
// throws it with the message it would print; the show prints that message
// and ends with status 1.
#pragma once

#include <stdexcept>
#include <string>

struct LoadFailure : std::runtime_error {
    // Where the message goes: a GL log and its verdict go with the console's
    // progress on standard output, a broken file's one line on standard error.
    enum class Stream { Output, Error };

    LoadFailure(const std::string& message, Stream stream) : std::runtime_error(message), stream(stream) {}

    Stream stream;
};
