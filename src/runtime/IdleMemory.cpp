// Dropping pages the show keeps without using them.
#include "runtime/IdleMemory.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace {
bool parseHex(std::string_view text, std::uintptr_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

std::string_view nextWord(std::string_view& line) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(start);
    const std::size_t end = line.find(' ');
    const std::string_view word = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    return word;
}
}  // namespace

std::vector<AddressRange> codeMappingsOf(std::string_view maps, std::string_view library) {
    std::vector<AddressRange> ranges;
    while (!maps.empty()) {
        const std::size_t newline = maps.find('\n');
        std::string_view line = maps.substr(0, newline);
        maps.remove_prefix(newline == std::string_view::npos ? maps.size() : newline + 1);

        // start-end perms offset device inode path
        const std::string_view span = nextWord(line);
        const std::string_view perms = nextWord(line);
        for (int skip = 0; skip < 3; ++skip) nextWord(line);
        const std::size_t pathStart = line.find_first_not_of(' ');
        const std::string_view path = pathStart == std::string_view::npos ? std::string_view{} : line.substr(pathStart);
        if (perms != "r-xp" || path.find(library) == std::string_view::npos) continue;
        const std::size_t dash = span.find('-');
        AddressRange range;
        if (dash == std::string_view::npos || !parseHex(span.substr(0, dash), range.start) ||
            !parseHex(span.substr(dash + 1), range.end) || range.end <= range.start) {
            continue;
        }
        ranges.push_back(range);
    }
    return ranges;
}

void releaseIdleMemory() {
#if defined(__linux__) && defined(__GLIBC__)
    std::ifstream file("/proc/self/maps");
    const std::string maps{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Code pages are never written, so dropping them loses nothing.
    for (const AddressRange& r : codeMappingsOf(maps, "libLLVM")) {
        madvise(reinterpret_cast<void*>(r.start), r.end - r.start, MADV_DONTNEED);
    }
    malloc_trim(0);
#endif
}
