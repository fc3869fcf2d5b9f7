// Handing memory the show no longer uses back to the system while it plays.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct AddressRange {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;  // one past the last byte
    bool operator==(const AddressRange&) const = default;
};

// The executable, read-only mappings (permissions "r-xp") of files whose
// name contains `library`, in a memory map in the format of
// /proc/self/maps. Lines that do not parse are skipped.
std::vector<AddressRange> codeMappingsOf(std::string_view maps, std::string_view library);

// The shader compiler (LLVM, behind the software rasteriser) brings tens of
// megabytes of its code into memory while the shaders are built, and only a
// part of it again when a later frame needs a new shader variant. Its code
// pages are dropped here (they come back from the file when used again), as
// are the free pages the allocator still holds. Call between frames: after
// the first frame and when a scene starts. Does nothing where the system
// offers neither.
void releaseIdleMemory();
