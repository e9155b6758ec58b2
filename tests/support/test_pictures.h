// test_pictures.h - pictures for the decoder tests, real and broken: a JPEG made by libjpeg,
// and edits of it that break it in the ways hostile files do; PNGs put together chunk by chunk
// with zlib, for what a PNG encoder would never write.
// Depends on: libjpeg, zlib.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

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

// One PNG chunk: its length, its type, `data` and the checksum of the type and data.
inline std::string pngChunk(const std::string& type, const std::string& data) {
    std::string out;
    const uint32_t length = uint32_t(data.size());
    for (int shift = 24; shift >= 0; shift -= 8) out += char(length >> shift);
    out += type + data;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + 4), uInt(out.size() - 4));
    for (int shift = 24; shift >= 0; shift -= 8) out += char(crc >> shift);
    return out;
}

// `bytes` as one zlib stream.
inline std::string zlibOf(const std::string& bytes) {
    uLongf size = compressBound(uLong(bytes.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()), uLong(bytes.size()),
              9);
    out.resize(size);
    return out;
}

// The signature and header of an 8-bit RGBA PNG of `width` x `height` pixels.
inline std::string pngStart(int width, int height) {
    std::string header;
    for (uint32_t v : {uint32_t(width), uint32_t(height)})
        for (int shift = 24; shift >= 0; shift -= 8) header += char(v >> shift);
    header += std::string("\x08\x06\0\0\0", 5);  // depth 8, RGBA, deflate, filter 0, not interlaced
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header);
}

// The rows of a `width` x `height` RGBA picture of one colour, each with its filter byte (0).
inline std::string pngRows(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::string row(1, '\0');
    for (int x = 0; x < width; ++x) row += {char(r), char(g), char(b), char(a)};
    std::string rows;
    for (int y = 0; y < height; ++y) rows += row;
    return rows;
}

}  // namespace ll::test
