// File name endings, compared the way people type them: in any case.
#pragma once

#include <string>

// True if `text` ends in `suffix` in any case; `suffix` is given in lower case.
bool endsWithNoCase(const std::string& text, const std::string& suffix);
