#include "FontResolver.h"

#include <fontconfig/fontconfig.h>
#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <set>
#include <sys/stat.h>

#include "CCCommon.h"

// fontconfig keeps a few bytes from parsing its configuration that nothing can free; without
// this, every sanitizer build that draws one label would report them at exit.
#if defined(__SANITIZE_ADDRESS__)
#define FT_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FT_LEAK_CHECKED 1
#endif
#endif
#ifdef FT_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace cocos2d {

namespace {

// Two characters every hero name needs; a face without them would draw empty boxes.
const FcChar32 kProbeChars[] = {0x5173 /* 关 */, 0x7FBD /* 羽 */};
const char* const kChineseFallbackFamily = "WenQuanYi Micro Hei";

// Names resolved so far, and the files that could not be read as fonts.
struct Resolutions {
    std::map<std::string, ResolvedFont> byName;
    std::set<std::string> refused;
};

Resolutions& resolutions()
{
    static Resolutions state;
    return state;
}

bool isRefused(const std::string& path) { return resolutions().refused.count(path) != 0; }

bool isRefused(FcPattern* font)
{
    FcChar8* file = nullptr;
    return FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && file &&
           isRefused(reinterpret_cast<const char*>(file));
}

bool drawsChinese(FcPattern* font)
{
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch || !charset)
        return false;
    for (FcChar32 c : kProbeChars)
        if (!FcCharSetHasChar(charset, c))
            return false;
    return true;
}

bool toResolved(FcPattern* font, bool wantBold, ResolvedFont& out)
{
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file)
        return false;
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    // fontconfig reports a regular face matched for bold as bold weight plus "embolden".
    FcBool embolden = FcFalse;
    FcPatternGetBool(font, FC_EMBOLDEN, 0, &embolden);
    out.path = reinterpret_cast<const char*>(file);
    out.faceIndex = index;
    out.syntheticBold = wantBold && (embolden || weight < FC_WEIGHT_BOLD);
    return true;
}

// Best installed face for the family and weight, preferring faces that cover Chinese, of a file not
// refused. Null when fontconfig has nothing of the kind; the caller destroys the result.
FcPattern* matchFamily(const std::string& family, bool wantBold, bool requireChinese)
{
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (wantBold)
        FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcLangSetDestroy(langs);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    FcResult result = FcResultNoMatch;
    auto usable = [&](FcPattern* font) { return (!requireChinese || drawsChinese(font)) && !isRefused(font); };
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match && !usable(match)) {
        FcPatternDestroy(match);
        match = nullptr;
        // Walk the sorted list for the first face that will do.
        FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
        if (sorted) {
            for (int i = 0; i < sorted->nfont && !match; ++i) {
                if (usable(sorted->fonts[i]))
                    match = FcFontRenderPrepare(nullptr, pattern, sorted->fonts[i]);
            }
            FcFontSetDestroy(sorted);
        }
    }
    FcPatternDestroy(pattern);
    return match;
}

bool isFontFile(const std::string& name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    auto endsWith = [&](const char* ext) {
        size_t n = std::char_traits<char>::length(ext);
        return lower.size() > n && lower.compare(lower.size() - n, n, ext) == 0;
    };
    struct stat st;
    return (endsWith(".ttf") || endsWith(".ttc") || endsWith(".otf")) && stat(name.c_str(), &st) == 0;
}

} // namespace

bool FontResolver::resolve(const std::string& fontName, ResolvedFont& out)
{
    std::map<std::string, ResolvedFont>& cache = resolutions().byName;
    auto cached = cache.find(fontName);
    if (cached != cache.end()) {
        out = cached->second;
        return true;
    }

    // "Family-Style", as the game names fonts; the style only decides the weight.
    std::string family = fontName;
    size_t dash = fontName.rfind('-');
    if (dash != std::string::npos && dash > 0)
        family = fontName.substr(0, dash);
    std::string lowerName(fontName);
    std::transform(lowerName.begin(), lowerName.end(), lowerName.begin(),
                   [](unsigned char c) { return (char)std::tolower(c); });
    bool wantBold = lowerName.find("bold") != std::string::npos;

    ResolvedFont resolved;
    bool found = false;
    if (isFontFile(fontName) && !isRefused(fontName)) {
        resolved.path = fontName;
        resolved.syntheticBold = false;
        found = true;
    } else if (FcInit()) {
        FcPattern* match = matchFamily(family, wantBold, true);
        if (!match)
            match = matchFamily(kChineseFallbackFamily, wantBold, true);
        if (!match) {
            match = matchFamily(family, wantBold, false);
            if (match)
                CCLog("FontResolver: no installed font draws Chinese; texts in \"%s\" may show empty boxes",
                      fontName.c_str());
        }
        if (match) {
            found = toResolved(match, wantBold, resolved);
            FcPatternDestroy(match);
        }
    }
    if (!found)
        return false;
    cache[fontName] = resolved;
    out = resolved;
    return true;
}

bool FontResolver::refuse(const std::string& path)
{
    Resolutions& state = resolutions();
    if (!state.refused.insert(path).second)
        return false;
    for (auto it = state.byName.begin(); it != state.byName.end();)
        it = it->second.path == path ? state.byName.erase(it) : std::next(it);
    return true;
}

void FontResolver::forget()
{
    resolutions().byName.clear();
    resolutions().refused.clear();
}

} // namespace cocos2d
