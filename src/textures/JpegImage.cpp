// Loading JPEG files with libjpeg's standard error manager.
#include "textures/JpegImage.h"

#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

JpegImage::~JpegImage() {
    clear();
}

JpegImage::JpegImage(JpegImage&& other) noexcept
    : data(std::exchange(other.data, nullptr)),
      width(std::exchange(other.width, 0)),
      height(std::exchange(other.height, 0)),
      grey(std::exchange(other.grey, 0)) {}

JpegImage& JpegImage::operator=(JpegImage&& other) noexcept {
    if (this != &other) {
        clear();
        data = std::exchange(other.data, nullptr);
        width = std::exchange(other.width, 0);
        height = std::exchange(other.height, 0);
        grey = std::exchange(other.grey, 0);
    }
    return *this;
}

void JpegImage::clear() {
    std::free(data);
    data = nullptr;
    width = 0;
    height = 0;
    grey = 0;
}

bool JpegImage::allocate(int w, int h, bool g) {
    clear();
    if (w <= 0 || h <= 0 || static_cast<std::int64_t>(w) * h > kMaxImagePixels) return false;
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * (g ? 1u : 3u);
    data = static_cast<std::uint8_t*>(std::calloc(bytes, 1));
    if (data == nullptr) return false;
    width = w;
    height = h;
    grey = g ? 1 : 0;
    return true;
}

JpegImage loadJpegImage(const std::string& path) {
    JpegImage image;
    std::FILE* file = std::fopen(path.c_str(), "rb");

    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);

    if (file == nullptr) {
        std::fprintf(stderr, "Error reading JPEG file %s!", path.c_str());
        jpeg_destroy_decompress(&cinfo);
        return image;
    }

    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    // Size and component count are known before any pixel is decoded, so a
    // file we cannot hold is turned away without touching its data.
    jpeg_calc_output_dimensions(&cinfo);
    const int width = static_cast<int>(cinfo.output_width);
    const int height = static_cast<int>(cinfo.output_height);
    const int components = cinfo.output_components;

    bool refused = true;
    if (components != 1 && components != 3) {
        std::fprintf(stderr, "Cannot use JPEG file %s: it has %d colour components (only grey or RGB)\n", path.c_str(),
                     components);
    } else if (static_cast<std::int64_t>(width) * height > kMaxImagePixels) {
        std::fprintf(stderr, "Cannot use JPEG file %s: %d x %d pixels is too large\n", path.c_str(), width, height);
    } else if (!image.allocate(width, height, components == 1)) {
        std::fprintf(stderr, "Cannot use JPEG file %s: no memory for %d x %d pixels\n", path.c_str(), width, height);
    } else {
        refused = false;
    }
    if (refused) {
        jpeg_destroy_decompress(&cinfo);
        std::fclose(file);
        return image;
    }

    jpeg_start_decompress(&cinfo);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(components);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image.data + static_cast<std::size_t>(cinfo.output_scanline) * rowBytes;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    return image;
}
