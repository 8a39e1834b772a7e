// libFuzzer entry for the image path up to the texture: header checks, the size limit and the
// decoders. Any bytes must be refused with a reason or give exactly width x height RGBA pixels
// within the limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    // Small enough that the decoders' allocations stay within the fuzzer's memory limit.
    cocos2d::ImageCodec::setMaxImageSide(2048);
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    if (!cocos2d::ImageCodec::decode(bytes, size, width, height, rgba, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (width <= 0 || height <= 0 || width > 2048 || height > 2048 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        std::abort();
    return 0;
}
