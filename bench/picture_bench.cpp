// picture_bench.cpp - what one outside picture costs the loader's worker to decode: a PNG whose
// header honestly says 64 x 48 but whose image data goes on for 8 MB of compressed zeros (read
// only as far as its rows), and pictures of 4096 x 4096, small on the wire, decoded and scaled
// to the more-games panel's 300 x 200 window at two pixels per app unit.
#include "platform/shared/picture_decoder.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ll {
namespace {

std::string chunk(const std::string& type, const std::string& data) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) out += char(uint32_t(data.size()) >> shift);
    out += type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + 4), uInt(out.size() - 4));
    for (int shift = 24; shift >= 0; shift -= 8) out += char(crc >> shift);
    return out;
}

// An RGBA PNG of one colour whose one zlib stream holds its rows and then `extra` zero bytes.
std::string png(int width, int height, size_t extra) {
    std::string header;
    for (uint32_t v : {uint32_t(width), uint32_t(height)})
        for (int shift = 24; shift >= 0; shift -= 8) header += char(v >> shift);
    header += std::string("\x08\x06\0\0\0", 5);
    std::string row(1, '\0');
    for (int x = 0; x < width; ++x) row += "\x40\x80\xc0\xff";
    // Deflated a megabyte at a time: the zeros are never all in memory.
    z_stream z{};
    deflateInit(&z, 9);
    std::string data, out(1 << 20, '\0');
    auto feed = [&](const std::string& in, int flush) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = uInt(in.size());
        do {
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = uInt(out.size());
            deflate(&z, flush);
            data.append(out.data(), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    };
    for (int y = 0; y < height; ++y) feed(row, Z_NO_FLUSH);
    const std::string zeros(1 << 20, '\0');
    for (size_t left = extra; left > 0; left -= std::min(left, zeros.size()))
        feed(zeros.substr(0, std::min(left, zeros.size())), Z_NO_FLUSH);
    feed("", Z_FINISH);
    deflateEnd(&z);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", data) + chunk("IEND", "");
}

void decode(benchmark::State& state, const std::string& file, const PictureLimits& limits) {
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    for (auto _ : state) {
        std::string why;
        std::optional<Image> image = decodeOutsidePicture(bytes, limits, why);
        if (!image) return state.SkipWithError(why.c_str());
        benchmark::DoNotOptimize(image->rgba.data());
    }
    state.counters["file_bytes"] = double(file.size());
}

// About 8.2 MB on the wire: 8 GB of zeros after the rows.
void BM_ShortPictureWithEndlessImageData(benchmark::State& state) {
    static const std::string file = png(64, 48, size_t(8) << 30);
    decode(state, file, {});
}
BENCHMARK(BM_ShortPictureWithEndlessImageData)->Unit(benchmark::kMillisecond);

void BM_LargePngScaledToItsWindow(benchmark::State& state) {
    static const std::string file = png(4096, 4096, 0);
    decode(state, file, {.fitWidth = 600, .fitHeight = 400});
}
BENCHMARK(BM_LargePngScaledToItsWindow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ll

BENCHMARK_MAIN();
