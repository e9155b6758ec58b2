// test_pictures.h - pictures for the decoder tests, real and broken: a JPEG made by libjpeg,
// and edits of it that break it in the ways hostile files do.
// Depends on: libjpeg.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace ll::test {

// A baseline JPEG of `width` x `height` pixels, all of one colour.
inline std::string jpegOf(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(width) * 3);
    for (int x = 0; x < width; ++x) row[size_t(x) * 3] = r, row[size_t(x) * 3 + 1] = g, row[size_t(x) * 3 + 2] = b;
    while (info.next_scanline < info.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(out), size);
    std::free(out);
    return bytes;
}

// Where the frame header (SOF0) of a libjpeg-made JPEG starts (its 0xFF).
inline size_t frameHeaderAt(const std::string& jpeg) { return jpeg.find("\xff\xc0"); }

// The same JPEG saying in its frame header that it is `width` x `height`.
inline std::string withSize(std::string jpeg, int width, int height) {
    const size_t at = frameHeaderAt(jpeg);
    jpeg[at + 5] = char(height >> 8), jpeg[at + 6] = char(height & 0xff);
    jpeg[at + 7] = char(width >> 8), jpeg[at + 8] = char(width & 0xff);
    return jpeg;
}

}  // namespace ll::test
