// Finding a library's code in a memory map.
#include <gtest/gtest.h>

#include "runtime/IdleMemory.h"

TEST(IdleMemory, FindsOnlyTheExecutableMappingsOfTheLibrary) {
    const char* maps =
        "55d0c0a00000-55d0c0a20000 r--p 00000000 08:01 123 /usr/bin/velmorante\n"
        "7f0000000000-7f0000400000 r--p 00000000 08:01 77 /usr/lib/x86_64-linux-gnu/libLLVM-15.so.1\n"
        "7f0000400000-7f0003000000 r-xp 00400000 08:01 77 /usr/lib/x86_64-linux-gnu/libLLVM-15.so.1\n"
        "7f0003000000-7f0003800000 r--p 03000000 08:01 77 /usr/lib/x86_64-linux-gnu/libLLVM-15.so.1\n"
        "7f0003800000-7f0003900000 rw-p 03800000 08:01 77 /usr/lib/x86_64-linux-gnu/libLLVM-15.so.1\n"
        "7f0004000000-7f0004100000 r-xp 00000000 08:01 78 /usr/lib/x86_64-linux-gnu/libc.so.6\n"
        "7f0005000000-7f0005001000 r-xp 00000000 00:00 0 \n"
        "7f0006000000-7f0006010000 r-xs 00000000 08:01 79 /tmp/libLLVM-shared-map\n"
        "7f0007000000-7f0007010000 r-xp 00000000 08:01 80   /opt/llvm/lib/libLLVM.so.16 (deleted)\n";
    const std::vector<AddressRange> expected = {{0x7f0000400000, 0x7f0003000000}, {0x7f0007000000, 0x7f0007010000}};
    EXPECT_EQ(codeMappingsOf(maps, "libLLVM"), expected);
    EXPECT_TRUE(codeMappingsOf(maps, "libGL").empty());
}

TEST(IdleMemory, SkipsLinesThatDoNotParse) {
    struct Case {
        const char* line;
        bool found;
    };
    const Case cases[] = {
        {"7f00-7f10 r-xp 0 08:01 1 /lib/libLLVM.so", true},
        {"7f00-7f10 r-xp 0 08:01 1 /lib/libLLVM.so\n", true},
        {"7f00 r-xp 0 08:01 1 /lib/libLLVM.so", false},             // no end address
        {"7f10-7f00 r-xp 0 08:01 1 /lib/libLLVM.so", false},        // end before start
        {"7g00-7f10 r-xp 0 08:01 1 /lib/libLLVM.so", false},        // not hexadecimal
        {"7f00-7f10 r-xp", false},                                  // no path
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codeMappingsOf(c.line, "libLLVM").size(), c.found ? 1u : 0u) << c.line;
    }
}
