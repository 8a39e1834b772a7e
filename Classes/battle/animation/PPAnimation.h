#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "cocos2d.h"

// One actor type's frame animation (atlas modules, frames of parts with body and attack boxes,
// actions), parsed once from the game's binary data file and shared by every actor of the type;
// it also lays out the part sprites of one frame for one actor.
class PPAnimation final : public cocos2d::CCObject {
public:
    PPAnimation() = default;
    ~PPAnimation() override;
    // Autoreleased, empty until loadFile.
    static PPAnimation* create();

    // Stores the name and parses "%s1.dat" on tablets, "%s.dat" otherwise, from the resources.
    // A missing, short or inconsistent file is logged (file and fault) and leaves the animation
    // empty, so it draws nothing; returns whether the file was good.
    bool loadFile(const char* name);
    // Parses an in-memory copy of a data file; fileName only names it in the log.
    bool loadData(const unsigned char* data, std::size_t size, const std::string& fileName);
    // What was wrong with the last file, empty after a good load.
    const std::string& getLoadError() const { return m_loadError; }

    // The signed big-endian 16-bit value at the position, which moves past it: the animation's named
    // reader of its file's values, kept under that name although only the parser (PPAnimationData)
    // reads the files, through the same function.
    static int16_t readShort(const unsigned char* data, std::size_t* position);

    // Frame index at the step of the action; -1 outside the data.
    int getFrame(int action, int step) const;
    // Whether the step has run past the action's last entry (always true for an unknown action).
    bool isActionEnd(int step, int action) const;
    // Per frame: a CCArray of CCString, four per box (x, y, w, h), in the form hitBoxesOverlap
    // reads.
    cocos2d::CCArray* getBodyBoxes() const { return bodyBoxes; }
    cocos2d::CCArray* getAttackBoxes() const { return attackBoxes; }

    static bool isFlipX(int flags) { return (flags & 1) != 0; }
    static bool isFlipY(int flags) { return (flags & 2) != 0; }
    // Degrees clockwise; the lowest set rotation bit decides.
    static int rotationOf(int flags);
    static int toggleFlipBit(int flags) { return flags ^ 1; }

    // Lays out the parts of the frame in pool's sprites (created on demand as children of
    // container), anchored at (x, y). Surplus pool sprites are hidden and kept.
    void drawFrame(cocos2d::CCArray* pool, cocos2d::CCNode* container, float x, float y, int frame, bool facingLeft,
                   float scale, int opacity);

    std::string name;
    int16_t moduleCount = 0;
    int16_t frameCount = 0;
    int16_t actionCount = 0;
    // Five values per module: id, x, y, w, h.
    std::vector<int16_t> modules;
    // Per frame, four values per part: module index, dx, dy, flags.
    std::vector<std::vector<int16_t>> frameParts;
    // Per frame, a CCArray of CCString (see getBodyBoxes); owned.
    cocos2d::CCArray* bodyBoxes = nullptr;
    cocos2d::CCArray* attackBoxes = nullptr;
    // Per action, its frame indices.
    std::vector<std::vector<int16_t>> actions;

private:
    void clearData();
    std::string m_loadError;
};
