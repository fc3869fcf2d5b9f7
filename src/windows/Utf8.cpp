/*
 * Converts text between UTF-16 and UTF-8, calling Windows twice each way: first to measure the
 * result, then to fill a string of that size.
 */
#include "windows/Utf8.h"

#include <windows.h>

std::string utf8(const std::wstring& wide) {
    // Windows treats a source length of 0 as an error.
    if (wide.empty()) return {};
    // The explicit length keeps the terminating null out of the count: L"é" gives 2.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), size, nullptr,
                        nullptr);
    return out;
}

std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
    return out;
}
