// Fuzz target: the decoder of pictures from outside (PNG and JPEG), with the loader's limits.
#include "platform/shared/picture_decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    std::optional<ll::Image> image = ll::decodeOutsidePicture({data, size}, {}, why);
    // What arrives keeps the image contract: its size within the limit, every pixel present.
    if (image && (int64_t(image->width) * image->height > ll::PictureLimits{}.maxPixels ||
                  image->rgba.size() != size_t(image->width) * size_t(image->height) * 4))
        std::abort();
    return 0;
}
