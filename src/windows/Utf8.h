// UTF-8 inside the program, UTF-16 in the calls to Windows.
#pragma once

#include <string>

std::string utf8(const std::wstring& wide);
std::wstring wide(const std::string& utf8);
