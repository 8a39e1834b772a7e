#pragma once
#include <string>

namespace cocos2d {

// A font file picked for a font name, with what the renderer must add to it.
struct ResolvedFont {
    std::string path;
    int faceIndex = 0;
    // The name asks for bold but the file is a regular face: the renderer emboldens it.
    bool syntheticBold = false;
};

// Maps the font names the game uses ("Verdana-Bold") to installed font files through fontconfig.
// The game's texts are Chinese, so a match that cannot draw Chinese is replaced by one that can.
class FontResolver final {
public:
    // False when no usable font is installed at all.
    static bool resolve(const std::string& fontName, ResolvedFont& out);
};

} // namespace cocos2d
