#pragma once
#include <cstdint>
#include <vector>

namespace assetgen {

// Encodes mono float samples (-1..1) to a constant-bitrate MP3 without tags, so that the same
// samples always give the same bytes.
class Mp3Encoder final {
public:
    static std::vector<uint8_t> encode(const std::vector<float>& samples, int sampleRate, int kbps);
};

} // namespace assetgen
