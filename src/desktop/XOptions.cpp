// The X options, taken off the command line for the window.
#include "desktop/XOptions.h"

#include <algorithm>
#include <iostream>
#include <iterator>

#include "host/Host.h"

namespace {
// Sorts command-line words into those for GLUT and those for the show, and holds the GLUT ones in
// one process-wide object built on first use. The split fills a local object, which replaces the
// held one only after every word has passed, so a failed parse leaves the earlier values in place.
XOptions& kept() {
    static XOptions options;
    return options;
}
}  // namespace

bool splitXOptions(const std::vector<std::string>& words, std::vector<std::string>& program, XOptions& x,
                   std::string& error) {
    static const char* const kFlags[] = {"-iconic", "-direct", "-indirect", "-gldebug", "-sync"};
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (std::find(std::begin(kFlags), std::end(kFlags), word) != std::end(kFlags)) {
            x.glutArguments.push_back(word);
            continue;
        }
        if (word != "-display" && word != "-geometry") {
            program.push_back(word);
            continue;
        }
        // An option word in place of the argument means the argument is missing.
        const bool missing = i + 1 == words.size() || words[i + 1].rfind("--", 0) == 0 ||
                             std::find(std::begin(kFlags), std::end(kFlags), words[i + 1]) != std::end(kFlags) ||
                             words[i + 1] == "-display" || words[i + 1] == "-geometry";
        // A single leading dash still counts as an argument, since "-5-5" is a valid geometry.
        if (missing) {
            error = word + " needs an argument (" + (word == "-display" ? "an X display name" : "WxH+X+Y") + ")";
            return false;
        }
        // Stepping the index here keeps the argument from being read as a program word on the next
        // pass.
        const std::string& argument = words[++i];
        if (word == "-geometry") {
            const auto parsed = parseGeometry(argument, error);
            if (!parsed) {
                error = "-geometry: " + error;
                return false;
            }
            // With -geometry given twice the last one wins here, though both pairs go into
            // glutArguments.
            x.geometry = *parsed;
        }
        x.glutArguments.push_back(word);
        x.glutArguments.push_back(argument);
    }
    return true;
}

bool takeXOptions(int argc, const char* const* argv, std::vector<std::string>& showWords) {
    XOptions x;
    if (argc > 0 && argv[0] != nullptr) x.programName = argv[0];
    // Drops whatever the caller had in the list; the split then appends after the program name.
    showWords = {x.programName};
    // With argc 0 the min makes this an empty range instead of one that starts past its end.
    const std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
    std::string error;
    if (!splitXOptions(words, showWords, x, error)) {
        std::cerr << "velmorante: " << error << '\n';
        return false;
    }
    kept() = std::move(x);
    return true;
}

const XOptions& keptXOptions() { return kept(); }

const char* hostOptionsHelp() {
    return "X options for GLUT, passed on to it: -display NAME, -geometry WxH+X+Y (the window's size and "
           "place, unless full screen; --size overrides the size), -iconic, -direct, -indirect, -gldebug, "
           "-sync.";
}
