/*
 * Writes and reads whole files byte for byte, and builds a silent WAV image for the platform
 * tests.
 */
#include "PlatformTestHelpers.h"

#include <cstdint>
#include <fstream>
#include <sstream>

bool writeTextFile(const std::string& path, const std::string& contents)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    // The stream state after writing is false if the file could not be opened or written.
    return static_cast<bool>(out);
}

std::string readTextFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

std::string silentWav()
{
    const uint32_t rate = 22050, samples = rate * 2, dataBytes = samples * 2;
    std::string wav;
    // Both lambdas append little-endian bytes, lowest first, as the RIFF layout requires.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            wav += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](uint16_t v) {
        for (int i = 0; i < 2; ++i)
            wav += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    wav += "RIFF";
    // This is the size after the first eight bytes: 36 header bytes plus 88200 data bytes (22050 ×
    // 2 samples × 2 bytes), which gives 88236.
    u32(36 + dataBytes);
    wav += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2); // bytes per second
    u16(2);        // bytes per frame
    u16(16);       // bits per sample
    wav += "data";
    u32(dataBytes);
    wav.append(dataBytes, '\0');
    return wav;
}
