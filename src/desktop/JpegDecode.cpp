// Decoding JPEG data through the libjpeg API, with the library's failures
// caught and handed back instead of ending the process. Nothing here prints
// or exits, so the decoder can be driven by a fuzzer in-process.
#include "textures/JpegImage.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>
#include <cstring>

namespace {
// The library's error manager, extended with the way back into the loader.
// The library's own calls it on a fatal error (error_exit) and on a
// warning about damaged data (emit_message, level -1); both jump back with
// the message, so a truncated or corrupt file is never shown half grey.
struct ErrorTrap {
    jpeg_error_mgr manager;  // first, so the library's pointer is ours too
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jumpBack(j_common_ptr cinfo) {
    ErrorTrap* trap = reinterpret_cast<ErrorTrap*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, trap->message);
    std::longjmp(trap->back, 1);
}

void onLibraryMessage(j_common_ptr cinfo, int level) {
    if (level < 0) jumpBack(cinfo);  // a warning: the data is damaged
    // Trace messages (level >= 0) are only for debugging the library.
}

std::string formatted(const char* format, int a, int b) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// The decode proper. The library may jump back into this frame at any of its
// calls, so no object with a destructor lives here: all results go through
// `out`, which belongs to the caller. True when the library finished without
// a failure (the picture may still have been refused: see out->outcome).
bool decodeTrapped(jpeg_decompress_struct* cinfo, ErrorTrap* trap, const std::uint8_t* bytes, std::size_t size,
                   JpegDecode* out) {
    if (setjmp(trap->back) != 0) return false;
    jpeg_mem_src(cinfo, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    // Size and component count are known before any pixel is decoded, so a
    // file we cannot hold is turned away without touching its data.
    jpeg_calc_output_dimensions(cinfo);
    const int width = static_cast<int>(cinfo->output_width);
    const int height = static_cast<int>(cinfo->output_height);
    const int components = cinfo->output_components;
    if (components != 1 && components != 3) {
        out->outcome = JpegOutcome::Refused;
        out->reason = formatted("it has %d colour components (only grey or RGB)", components, 0);
        return true;
    }
    if (cinfo->output_width > static_cast<JDIMENSION>(kMaxJpegSide) ||
        cinfo->output_height > static_cast<JDIMENSION>(kMaxJpegSide)) {
        out->outcome = JpegOutcome::Refused;
        out->reason = formatted("%d x %d pixels is too large", width, height);
        return true;
    }
    if (!out->image.allocate(width, height, components == 1)) {
        out->outcome = JpegOutcome::Refused;
        out->reason = formatted("no memory for %d x %d pixels", width, height);
        return true;
    }

    jpeg_start_decompress(cinfo);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(components);
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = out->image.data + static_cast<std::size_t>(cinfo->output_scanline) * rowBytes;
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_decompress(cinfo);
    out->outcome = JpegOutcome::Loaded;
    return true;
}
}  // namespace

JpegDecode decodeJpeg(const std::uint8_t* bytes, std::size_t size) {
    JpegDecode result;
    jpeg_decompress_struct cinfo;
    ErrorTrap trap;
    trap.message[0] = '\0';
    cinfo.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = jumpBack;
    trap.manager.emit_message = onLibraryMessage;
    jpeg_create_decompress(&cinfo);
    if (!decodeTrapped(&cinfo, &trap, bytes, size, &result)) {
        result.image.clear();
        result.outcome = JpegOutcome::Broken;
        result.reason = trap.message;
    }
    // Frees every allocation of the library, wherever the decode stopped.
    jpeg_destroy_decompress(&cinfo);
    return result;
}
