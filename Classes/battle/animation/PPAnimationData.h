#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The parsed content of one frame-animation data file, kept free of the engine so the parser can
// be fuzzed on its own. The file comes from disk and is not trusted: parse() bounds every read by
// the buffer and every module and frame index by its list.
struct PPAnimationData final {
    // Five values per module record: id (unused), x, y, w, h.
    std::vector<int16_t> modules;
    // Per frame, four values per part: module index, dx, dy, flags.
    std::vector<std::vector<int16_t>> frameParts;
    // Per frame, four values per box: x, y, w, h.
    std::vector<std::vector<int16_t>> bodyBoxes;
    std::vector<std::vector<int16_t>> attackBoxes;
    // Per action, the frame indices in playing order.
    std::vector<std::vector<int16_t>> actions;

    int moduleCount() const { return static_cast<int>(modules.size() / 5); }
    int frameCount() const { return static_cast<int>(frameParts.size()); }
    int actionCount() const { return static_cast<int>(actions.size()); }

    // Parses a whole file. On failure the data is left empty and *error (when given) says what is
    // wrong and at which byte; an empty animation is what a bad file must turn into.
    bool parse(const unsigned char* data, std::size_t size, std::string* error);
    void clear();

    // Signed big-endian 16-bit value at *position; advances *position by 2. The caller checks
    // that two bytes remain.
    static int16_t readShort(const unsigned char* data, std::size_t* position);
};
