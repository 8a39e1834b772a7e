#pragma once
#include <cstdint>
#include <string>
#include <vector>

// An independent reader of the game's frame-animation files for the asset tests, so that the
// generated files are checked against the format itself rather than against the game's loader.
struct AnimBox {
    int x = 0, y = 0, w = 0, h = 0;
};

struct AnimPart {
    int module = 0, dx = 0, dy = 0, flags = 0;
};

struct AnimFrame {
    std::vector<AnimPart> parts;
    std::vector<AnimBox> body;
    std::vector<AnimBox> attack;
};

struct AnimationFile {
    std::vector<AnimBox> modules; // x, y, w, h
    std::vector<AnimFrame> frames;
    std::vector<std::vector<int>> actions;

    // Parses the bytes; false with a reason when the data runs short or a count is impossible.
    bool parse(const std::vector<uint8_t>& bytes, std::string& error);
    bool load(const std::string& path, std::string& error);
};

// Whether any box of a (at ax, facing right, scale 1) overlaps any box of b (at bx), with the
// game's strict centre-distance test.
bool boxesOverlap(const std::vector<AnimBox>& a, float ax, float ay, const std::vector<AnimBox>& b, float bx, float by);

// Width and height of a PNG file from its header; false when it is not a PNG.
bool pngSize(const std::string& path, int& w, int& h);
std::vector<uint8_t> readFileBytes(const std::string& path);
