#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include "EngineFixture.h"

// Describes a small animation file in the game's data format, for tests to encode and write.
struct TestAnimation {
    struct Frame {
        std::vector<std::array<int16_t, 4>> parts; // module, dx, dy, flags
        std::vector<std::array<int16_t, 4>> body;
        std::vector<std::array<int16_t, 4>> attack;
    };
    std::vector<std::array<int16_t, 5>> modules; // id, x, y, w, h
    std::vector<Frame> frames;
    std::vector<std::vector<int16_t>> actions;
    // What the two bytes after each frame and the byte after the action count hold.
    uint8_t filler = 0;
};

std::vector<unsigned char> encodeAnimation(const TestAnimation& animation);
// The 37-byte file: one 16 x 32 module, one frame with it at (-16, -32), one action of frame 0.
std::vector<unsigned char> exampleFile();
// An animation whose frame f has one part of module f (module f sits at x = 10 * f in the atlas),
// one body box {f, 0, 10, 20} and, on odd frames, one attack box; action a plays frames
// actions[a].
TestAnimation steppedAnimation(int frames, const std::vector<std::vector<int16_t>>& actions);

void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes);
// A small opaque RGBA PNG of one colour.
void writePng(const std::string& path, int width, int height, uint8_t r, uint8_t g, uint8_t b);

// An engine fixture whose resources are a fresh directory the test fills, with helpers to switch
// between the 480 x 320 phone layout and the 1024 x 768 tablet layout.
class BattleFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    void usePhone();
    void useWidePhone();
    void useTablet();
    // Writes the animation as "<name>.dat" and "<name>1.dat" and a 256 x 256 "<name>-hd.png".
    void installAnimation(const std::string& name, const TestAnimation& animation);
    std::string resPath(const std::string& file) const { return m_resDir + "/" + file; }

    std::string m_resDir;
};
