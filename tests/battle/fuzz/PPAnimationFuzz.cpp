// libFuzzer entry for the animation data reader: any byte string must either be refused with a
// reason or give data whose every index can be followed without leaving its list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PPAnimationData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    PPAnimationData data;
    std::string error;
    if (!data.parse(bytes, size, &error)) {
        if (error.empty() || data.frameCount() != 0 || data.moduleCount() != 0 || data.actionCount() != 0)
            std::abort();
        return 0;
    }
    // Follow every index the way drawing does; ASan reports any step outside a list.
    long sum = 0;
    for (const auto& action : data.actions)
        for (int16_t frame : action)
            for (std::size_t p = 0; p + 3 < data.frameParts.at(static_cast<std::size_t>(frame)).size(); p += 4) {
                const auto& parts = data.frameParts[static_cast<std::size_t>(frame)];
                const std::size_t module = static_cast<std::size_t>(parts[p]) * 5;
                sum += data.modules.at(module + 4);
            }
    if (data.bodyBoxes.size() != data.frameParts.size() || data.attackBoxes.size() != data.frameParts.size())
        std::abort();
    return sum == 0x7FFFFFFF ? 1 : 0;
}
