#include "TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <unistd.h>

#include "CCCommon.h"
#include "CCImagePlatform.h"
#include "DurableFile.h"
#include "FontResolver.h"

namespace cocos2d {

namespace {

// A file larger than this is no font (the largest collections of Chinese faces stay well under
// it) and is refused unread, like a missing one.
constexpr size_t kMaxFontBytes = 256u << 20;

// Opens a face of the file at path as every other file of the game is opened: only a regular file,
// never waiting on the way (a named pipe in a font's place would hang the first label for good).
// Null with the reason in error.
TTF_Font* openFontFile(const ResolvedFont& font, int pixelSize, std::string& error)
{
    size_t bytes = 0;
    const int fd = DurableFile::openRegularFile(font.path, error, &bytes);
    if (fd < 0)
        return nullptr;
    if (bytes > kMaxFontBytes) {
        ::close(fd);
        error = std::to_string(bytes) + " bytes, larger than any font";
        return nullptr;
    }
    FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        error = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
    if (!stream) {
        error = SDL_GetError();
        std::fclose(file);
        return nullptr;
    }
    // The font owns the stream from here, also when it cannot be opened.
    TTF_Font* opened = TTF_OpenFontIndexRW(stream, 1, pixelSize, font.faceIndex);
    if (!opened)
        error = TTF_GetError();
    return opened;
}

// Opened fonts by (file, face, pixel size, synthetic bold); opening a face is far dearer than
// rendering with it, and labels re-render every time their text changes.
class FontCache {
public:
    using Key = std::tuple<std::string, int, int, bool>;
    ~FontCache() { closeAll(); }

    // The font a name stands for at a size: the best match whose file opens. A file that does not
    // (gone, a directory, a named pipe) is refused and the next best font is used, as when the
    // first was never installed.
    TTF_Font* get(const std::string& fontName, int pixelSize)
    {
        if (!TTF_WasInit()) {
            if (TTF_Init() != 0) {
                CCLog("TextRenderer: cannot start the font library: %s", TTF_GetError());
                return nullptr;
            }
            m_ownsInit = true;
        }
        ResolvedFont font;
        // The font of this name that could not be opened, and why: said once the next font is
        // known, in the same line when there is none.
        std::string refused;
        while (FontResolver::resolve(fontName, font)) {
            if (!refused.empty())
                CCLog("TextRenderer: cannot open font %s", refused.c_str());
            refused.clear();
            Key key{font.path, font.faceIndex, pixelSize, font.syntheticBold};
            auto it = m_fonts.find(key);
            if (it != m_fonts.end())
                return it->second;
            std::string error;
            if (TTF_Font* opened = openFontFile(font, pixelSize, error)) {
                if (font.syntheticBold)
                    TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
                m_fonts[key] = opened;
                return opened;
            }
            refused = font.path + ": " + error;
            if (!FontResolver::refuse(font.path))
                break;
        }
        // Every label in the name asks again: the texts without a font are one problem, one line.
        if (m_withoutFont.insert(fontName).second) {
            if (refused.empty())
                CCLog("TextRenderer: cannot find an installed font for \"%s\"; its texts are not drawn",
                      fontName.c_str());
            else
                CCLog("TextRenderer: cannot open font %s, and no other font is installed for \"%s\"; its texts are "
                      "not drawn",
                      refused.c_str(), fontName.c_str());
        }
        return nullptr;
    }

    void closeAll()
    {
        for (auto& entry : m_fonts)
            TTF_CloseFont(entry.second);
        m_fonts.clear();
        m_withoutFont.clear();
        if (m_ownsInit && TTF_WasInit())
            TTF_Quit();
        m_ownsInit = false;
    }

private:
    std::map<Key, TTF_Font*> m_fonts;
    // Names no installed font could draw, said once.
    std::set<std::string> m_withoutFont;
    bool m_ownsInit = false;
};

FontCache& fontCache()
{
    static FontCache cache;
    return cache;
}

int textWidth(TTF_Font* font, const std::string& text)
{
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

// Splits one paragraph into lines no wider than maxWidth: at the last space where there is one,
// otherwise between two characters (Chinese has no spaces). A line keeps at least one character.
std::vector<std::string> wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth)
{
    std::vector<std::string> lines;
    std::string line;
    size_t i = 0;
    while (i < paragraph.size()) {
        size_t next = i + 1;
        while (next < paragraph.size() && (static_cast<unsigned char>(paragraph[next]) & 0xC0) == 0x80)
            ++next;
        std::string ch = paragraph.substr(i, next - i);
        if (line.empty() && ch == " " && !lines.empty()) {
            i = next; // a wrapped line does not start with the space it broke at
            continue;
        }
        std::string candidate = line + ch;
        if (line.empty() || maxWidth <= 0 || textWidth(font, candidate) <= maxWidth) {
            line = candidate;
            i = next;
            continue;
        }
        size_t space = line.rfind(' ');
        if (ch != " " && space != std::string::npos && space > 0) {
            lines.push_back(line.substr(0, space));
            line = line.substr(space + 1);
        } else {
            lines.push_back(line);
            line.clear();
        }
    }
    lines.push_back(line);
    return lines;
}

} // namespace

bool TextRenderer::render(const std::string& text, int boxWidth, int boxHeight, CCTextAlignment hAlign,
                          CCVerticalTextAlignment vAlign, const std::string& fontName, float fontSize, int& width,
                          int& height, std::vector<uint8_t>& rgba)
{
    int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize)));
    TTF_Font* font = fontCache().get(fontName.empty() ? std::string("Verdana-Bold") : fontName, pixelSize);
    if (!font)
        return false;

    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string paragraph = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.pop_back();
        for (auto& line : wrapParagraph(font, paragraph, std::max(0, boxWidth)))
            lines.push_back(line);
        if (nl == std::string::npos)
            break;
        start = nl + 1;
    }

    const int lineSkip = std::max(TTF_FontLineSkip(font), TTF_FontHeight(font));
    const bool empty = text.empty();
    // Each line is drawn before the image is sized: a bold face's glyphs may reach past the
    // advance width the font reports, and the image must hold every pixel of them.
    const SDL_Color white{255, 255, 255, 255};
    std::vector<SDL_Surface*> drawn(lines.size(), nullptr);
    std::vector<int> lineWidths;
    int widest = 0;
    int textHeight = empty ? 0 : static_cast<int>(lines.size()) * lineSkip;
    for (size_t li = 0; li < lines.size(); ++li) {
        int lineWidth = textWidth(font, lines[li]);
        if (!lines[li].empty()) {
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, lines[li].c_str(), white);
            if (!glyphs) {
                CCLog("TextRenderer: cannot draw \"%s\": %s", lines[li].c_str(), TTF_GetError());
            } else {
                drawn[li] = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(glyphs);
            }
            if (drawn[li]) {
                lineWidth = std::max(lineWidth, drawn[li]->w);
                textHeight = std::max(textHeight, static_cast<int>(li) * lineSkip + drawn[li]->h);
            }
        }
        lineWidths.push_back(lineWidth);
        widest = std::max(widest, lineWidth);
    }
    // A box sets the least size; text that needs more grows the image rather than losing pixels.
    width = std::max(std::max(boxWidth, 0), widest);
    height = std::max(std::max(boxHeight, 0), textHeight);
    // Straight alpha: the pixels stay white and only the coverage varies.
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;

    int top = 0;
    if (vAlign == kCCVerticalTextAlignmentCenter)
        top = (height - textHeight) / 2;
    else if (vAlign == kCCVerticalTextAlignmentBottom)
        top = height - textHeight;

    for (size_t li = 0; li < lines.size(); ++li) {
        SDL_Surface* converted = drawn[li];
        if (!converted)
            continue;
        int left = 0;
        if (hAlign == kCCTextAlignmentCenter)
            left = (width - lineWidths[li]) / 2;
        else if (hAlign == kCCTextAlignmentRight)
            left = width - lineWidths[li];
        SDL_LockSurface(converted);
        const auto* src = static_cast<const uint8_t*>(converted->pixels);
        const int lineTop = top + static_cast<int>(li) * lineSkip;
        for (int y = 0; y < converted->h; ++y) {
            int dy = lineTop + y;
            if (dy < 0 || dy >= height)
                continue;
            const uint8_t* row = src + static_cast<size_t>(y) * converted->pitch;
            for (int x = 0; x < converted->w; ++x) {
                int dx = left + x;
                if (dx < 0 || dx >= width)
                    continue;
                uint8_t& alpha = rgba[(static_cast<size_t>(dy) * width + dx) * 4 + 3];
                alpha = std::max(alpha, row[x * 4 + 3]);
            }
        }
        SDL_UnlockSurface(converted);
        SDL_FreeSurface(converted);
    }
    return true;
}

void TextRenderer::closeFonts()
{
    fontCache().closeAll();
    FontResolver::forget();
}

namespace {

class SdlTextRenderer final : public CCTextRenderer {
public:
    bool render(const std::string& text, int boxWidth, int boxHeight, CCTextAlignment hAlign,
                CCVerticalTextAlignment vAlign, const std::string& fontName, float fontSize, int& width, int& height,
                std::vector<uint8_t>& rgba) override
    {
        return TextRenderer::render(text, boxWidth, boxHeight, hAlign, vAlign, fontName, fontSize, width, height, rgba);
    }
};

} // namespace

CCTextRenderer& ccPlatformTextRenderer()
{
    static SdlTextRenderer renderer;
    return renderer;
}

} // namespace cocos2d
