// File name endings in any case.
#include "base/FileSuffix.h"

#include <algorithm>
#include <cctype>

// Compares backwards from the last characters, lowering only the text's side, once the length
// check rules out running past its front.
bool endsWithNoCase(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(),
                      [](char s, char t) { return std::tolower(static_cast<unsigned char>(t)) == s; });
}
