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
    // False when no usable font is installed at all (the caller says so).
    static bool resolve(const std::string& fontName, ResolvedFont& out);
    // The file at path cannot be read as a font (gone, or no regular file although fontconfig's
    // cache still lists it): from now on every name resolves to the next best font instead.
    // False when it was refused already.
    static bool refuse(const std::string& path);
    // Forgets every name resolved and every file refused (fontconfig's set of fonts changed).
    static void forget();
};

} // namespace cocos2d
