/*
 * Builds, once, the list of every file the game loads, giving pixel sizes for images and 0 × 0 for
 * sounds and data files. Fixed tables, plus printf patterns expanded with per-level counts and
 * actor names, feed build(). built() keeps the result in a function-local static, and every public
 * query reads from it. Lookups use a name-to-index map. manifestCovers also accepts a printf-style
 * literal that could produce some listed name, checked by producedBy. lastBandImage and
 * foregroundItemCount give the per-level counts used both here and by callers.
 */
#include "Manifest.h"

#include "ActorCatalog.h"

#include <cstdio>
#include <map>
#include <cctype>
#include <cstring>

namespace assetgen {
namespace {

// Images with a fixed size. "-hd" images hold two pixels per point of the 480 × 320 layout at
// node scale 1; images shown at scale 2 hold one pixel per point.
const ManifestEntry kFixedImages[] = {
    // Full-screen backgrounds and overlays (960 × 640 pixels cover the screen at scale 1).
    {"topBg-hd.png", 960, 640},
    {"helpBg-hd.png", 960, 640},
    {"rankBg-hd.png", 960, 640},
    {"deadBg-hd.png", 960, 640},
    {"fullButton.png", 960, 640},
    {"start_bg.jpg", 480, 320},
    // Panels.
    {"scoreBg-hd.png", 640, 480},
    {"pauseBg-hd.png", 480, 300},
    {"homeStoreBg-hd.png", 880, 500},
    {"rankRect-hd.png", 920, 560},
    {"update_bg.png", 920, 560},
    {"update_info_bg.png", 920, 560},
    {"roleBottom-hd.png", 920, 200},
    // Titles and captions.
    {"scoreTitle-hd.png", 320, 80},
    {"enemyNum-hd.png", 160, 48},
    {"scoreNum-hd.png", 160, 48},
    {"deadTitle-hd.png", 320, 96},
    {"roleName-hd.png", 320, 72},
    {"miss.png", 80, 36},
    // Buttons.
    {"startButton-hd.png", 200, 72},
    {"startButtonDown-hd.png", 200, 72},
    {"backButton-hd.png", 160, 64},
    {"backButtonDown-hd.png", 160, 64},
    {"quitButton-hd.png", 160, 64},
    {"quitButtonDown-hd.png", 160, 64},
    {"continueButton-hd.png", 200, 72},
    {"continueButtonDown-hd.png", 200, 72},
    {"mainButton-hd.png", 200, 72},
    {"mainButtonDown-hd.png", 200, 72},
    {"nextButton-hd.png", 200, 72},
    {"nextButtonDown-hd.png", 200, 72},
    {"saveButton-hd.png", 200, 72},
    {"saveButtonDown-hd.png", 200, 72},
    {"skipButton-hd.png", 120, 60},
    {"skipButtonDown-hd.png", 120, 60},
    {"pauseButton-hd.png", 64, 64},
    {"pauseButtonDown-hd.png", 64, 64},
    {"resumeButton-hd.png", 64, 64},
    {"resumeButtonDown-hd.png", 64, 64},
    {"rateButton-hd.png", 240, 72},
    {"homeCloseButton-hd.png", 64, 64},
    {"homeCloseButtonDown-hd.png", 64, 64},
    {"soundButton-hd.png", 56, 56},
    {"soundButtonDown-hd.png", 56, 56},
    {"sound1Button-hd.png", 56, 56},
    {"sound1ButtonDown-hd.png", 56, 56},
    {"musicButton-hd.png", 56, 56},
    {"musicButtonDown-hd.png", 56, 56},
    {"music1Button-hd.png", 56, 56},
    {"music1ButtonDown-hd.png", 56, 56},
    {"role1Button-hd.png", 144, 324},
    {"role1ButtonDown-hd.png", 144, 324},
    {"role2Button-hd.png", 144, 324},
    {"role2ButtonDown-hd.png", 144, 324},
    {"role2ButtonDisable-hd.png", 144, 324},
    {"role3Button-hd.png", 144, 324},
    {"role3ButtonDown-hd.png", 144, 324},
    {"role3ButtonDisable-hd.png", 144, 324},
    {"role4Button-hd.png", 144, 324},
    {"role4ButtonDown-hd.png", 144, 324},
    {"role4ButtonDisable-hd.png", 144, 324},
    {"role5Button-hd.png", 144, 324},
    {"role5ButtonDown-hd.png", 144, 324},
    {"role5ButtonDisable-hd.png", 144, 324},
    {"roleChoice1.png", 152, 188},
    {"roleChoice2.png", 152, 188},
    {"subLevel.png", 128, 112},
    {"subLevelDown.png", 128, 112},
    {"subLevelDisable.png", 128, 112},
    {"level_btn_ok1.png", 112, 44},
    {"level_btn_ok2.png", 112, 44},
    {"level_btn_ok3.png", 112, 44},
    {"update_btn_update.png", 100, 52},
    {"update_btn_back.png", 160, 60},
    {"update_btn_ok.png", 160, 60},
    // Hub header (shown at scale 2: one pixel per point).
    {"start_head.png", 420, 72},
    {"start_head_power.png", 140, 10},
    {"start_chuzhen.png", 60, 170},
    {"start_pingluan.png", 60, 170},
    {"start_role.png", 60, 170},
    {"start_pk.png", 60, 170},
    // Small icons shown at scale 2.
    {"actionIcon.png", 14, 14},
    {"diamondIcon.png", 16, 16},
    {"item_action.png", 80, 18},
    {"item_diamond.png", 80, 18},
    {"item_gold.png", 80, 18},
    {"item_add.png", 18, 18},
    // Upgrade screen.
    {"update_exp_pro.png", 180, 16},
    // Battle HUD: portrait grid of 85 × 34.5-point cells in 5 columns and 5 rows.
    {"headName-hd.png", 850, 345},
    {"bloodYellow-hd.png", 137, 10},
    {"bloodRed-hd.png", 137, 10},
    {"goLeft-hd.png", 48, 40},
    {"goRight-hd.png", 48, 40},
    {"deadRole-hd.png", 704, 484},
    // Digit strips: ten cells of 10.5 × 14 points (large) and 8.5 × 12 points (small, critical).
    {"number-hd.png", 210, 28},
    {"number1-hd.png", 170, 24},
    {"number2-hd.png", 170, 24},
    // Effects and shadow.
    {"attackEffect-hd.png", 300, 100},
    {"bloodEffect-hd.png", 1350, 85},
    {"shadow-hd.png", 100, 32},
    // Battle band: the far layer behind the tiles of levels 1 and 2.
    {"bottomBg1-hd.png", 4096, 512},
    // Control sheets: textures of "anjian.plist" (phones) and "anjian2.plist" (tablets), and the
    // cool-down overlays, which are shown unscaled over the skill buttons.
    {"anjian.png", 256, 192},
    {"anjian2.png", 256, 192},
    {"anjian2_cool.png", 48, 48},
    {"anjian_cool.png", 70, 70},
};

// Non-image files, entered with zero size.
const char* const kOtherFiles[] = {
    "anjian.plist",
    "anjian2.plist",
};

const char* const kSoundEffects[] = {
    "attack.mp3", "attack1.mp3",      "attackdown.mp3",  "break.mp3",      "choiced.mp3",    "click.mp3",
    "click1.mp3", "cut.mp3",          "cut1.mp3",        "dead.mp3",       "down.mp3",       "feifeirun.mp3",
    "fire.mp3",   "get.mp3",          "go.mp3",          "hurt1.mp3",      "hurt2.mp3",      "jian.mp3",
    "jian3.mp3",  "jumpdown.mp3",     "kill.mp3",        "laugh.mp3",      "longattack.mp3", "mdead.mp3",
    "mhurt.mp3",  "playerattack.mp3", "playerblood.mp3", "playerkick.mp3",
};

const char* const kMusic[] = {
    "bg1_2.mp3", "bg6_2.mp3", "bg7_2.mp3", "top.mp3", "wait.mp3", "win.mp3", "allwin.mp3",
};

// First-wave music numbers by level: 1, 1, 3, 3, 5, 6, 6.
const int kFirstWaveMusic[] = {1, 3, 5, 6};

// Formats into a 128-byte buffer; a longer result is cut off by snprintf.
std::string format(const char* pattern, int a)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, a);
    return buf;
}

std::string format(const char* pattern, int a, int b)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

std::string format(const char* pattern, const std::string& s)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, s.c_str());
    return buf;
}

// entries keeps insertion order; index maps each name to its position in entries.
struct Built {
    std::vector<ManifestEntry> entries;
    std::vector<NamePattern> patterns;
    std::map<std::string, size_t> index;
};

// A zero width and height mark a file that is not an image. If a name repeats, both entries stay
// in the list and index points to the later one.
void add(Built& b, const std::string& name, int w = 0, int h = 0)
{
    b.index[name] = b.entries.size();
    b.entries.push_back({name, w, h});
}

Built build()
{
    Built b;
    for (const ManifestEntry& e : kFixedImages)
        add(b, e.name, e.width, e.height);
    for (const char* n : kOtherFiles)
        add(b, n);
    for (const char* n : kSoundEffects)
        add(b, n);
    for (const char* n : kMusic)
        add(b, n);

    // The returned reference is used only before the next pattern is pushed, because a later
    // push_back can reallocate the vector and leave it dangling.
    auto pattern = [&](const char* p) -> NamePattern& {
        b.patterns.push_back({p, {}});
        return b.patterns.back();
    };
    {
        NamePattern& p = pattern("bg%d_1.mp3");
        for (int n : kFirstWaveMusic)
            p.expansions.push_back(format(p.pattern.c_str(), n));
    }
    {
        // Band images start at 0. Level 4, whose last image is 3, gives bg4_0-hd.png to
        // bg4_3-hd.png, four names.
        NamePattern& p = pattern("bg%d_%d-hd.png");
        for (int level = 1; level <= 7; ++level)
            for (int n = 0; n <= lastBandImage(level); ++n)
                p.expansions.push_back(format(p.pattern.c_str(), level, n));
    }
    {
        // Levels with a count of 0 (4, 5 and 6) add no item names.
        NamePattern& p = pattern("item%d_%d-hd.png");
        for (int level = 1; level <= 7; ++level)
            for (int n = 1; n <= foregroundItemCount(level); ++n)
                p.expansions.push_back(format(p.pattern.c_str(), level, n));
    }
    // lp is formatted directly, since it is the same text as p.pattern.
    for (const char* lp : {"level%dButton.png", "level%dButtonDown.png", "level%dButtonDisable.png"}) {
        NamePattern& p = pattern(lp);
        for (int level = 1; level <= 7; ++level)
            p.expansions.push_back(format(lp, level));
    }
    {
        NamePattern& p = pattern("update_role_item%d.png");
        for (int hero = 1; hero <= 5; ++hero)
            p.expansions.push_back(format(p.pattern.c_str(), hero));
    }
    {
        NamePattern& p = pattern("jindutiaoranshao%d.png");
        for (int n = 1; n <= 26; ++n)
            p.expansions.push_back(format(p.pattern.c_str(), n));
    }
    // Each actor type gets an image, a .dat file and a "1.dat" file, named from its type name.
    for (const char* ap : {"%s-hd.png", "%s.dat", "%s1.dat"}) {
        NamePattern& p = pattern(ap);
        for (const ActorTypeInfo& t : kActorTypes)
            p.expansions.push_back(format(ap, std::string(t.name)));
    }

    // Sizes of the pattern images.
    for (const NamePattern& p : b.patterns) {
        // Sizes are chosen by pattern text. Music and actor patterns match no branch and stay 0 ×
        // 0. Expanded names are appended after all the fixed tables.
        for (const std::string& name : p.expansions) {
            int w = 0, h = 0;
            if (p.pattern == "bg%d_%d-hd.png") {
                w = 960;
                h = 512;
            } else if (p.pattern == "item%d_%d-hd.png") {
                w = 320;
                h = 512;
            } else if (p.pattern.rfind("level%d", 0) == 0) {
                w = 200;
                h = 180;
            } else if (p.pattern == "update_role_item%d.png") {
                w = 200;
                h = 200;
            } else if (p.pattern == "jindutiaoranshao%d.png") {
                w = 36;
                h = 36;
            }
            add(b, name, w, h);
        }
    }
    return b;
}

const Built& built()
{
    // The static is built on first use, and C++ guarantees that happens once even if several
    // threads call at the same time.
    static const Built b = build();
    return b;
}

} // namespace

const std::vector<std::string>& animationNames()
{
    // Names come in kActorTypes order, built once like the manifest.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const ActorTypeInfo& t : kActorTypes)
            v.push_back(t.name);
        return v;
    }();
    return names;
}

const std::vector<ManifestEntry>& manifestEntries() { return built().entries; }

const std::vector<NamePattern>& manifestPatterns() { return built().patterns; }

const std::vector<std::string>& soundEffectNames()
{
    static const std::vector<std::string> names(std::begin(kSoundEffects), std::end(kSoundEffects));
    return names;
}

const ManifestEntry* findManifestEntry(const std::string& name)
{
    const Built& b = built();
    auto it = b.index.find(name);
    // The pointer refers to the static manifest, so it stays valid for the rest of the program.
    return it == b.index.end() ? nullptr : &b.entries[it->second];
}

namespace {

// Whether name is text the printf pattern can produce: %d (%i, %u, with widths and 'l') stands
// for an optional minus and digits, %s for one or more characters, %% for itself.
bool producedBy(const char* pattern, const char* name)
{
    // An empty pattern matches only an empty name, which ends the recursion.
    if (*pattern == '\0')
        return *name == '\0';
    // A lone trailing % skips this block and is compared as an ordinary character.
    if (*pattern == '%' && pattern[1] != '\0') {
        const char* conv = pattern + 1;
        // Skips width digits and length letters, so "%02d" and "%ld" are treated like "%d".
        while (std::isdigit(static_cast<unsigned char>(*conv)) || *conv == 'l')
            ++conv;
        if (*conv == 'd' || *conv == 'i' || *conv == 'u') {
            // At least one digit is required: a lone minus or no digits leaves end equal to
            // digits, and the loop below never runs. For example, "level%d1.png" against
            // "level11.png" first tries "11", then "1.png" fails against ".png", so it gives one
            // digit back and "1" matches.
            const char* digits = name + (*name == '-' ? 1 : 0);
            const char* end = digits;
            while (std::isdigit(static_cast<unsigned char>(*end)))
                ++end;
            // Digits are taken greedily, then given back one by one to what follows.
            for (; end > digits; --end)
                if (producedBy(conv + 1, end))
                    return true;
            return false;
        }
        // %s stands for at least one character; the longest choice is tried first and shortened
        // until the rest of the pattern matches.
        if (*conv == 's') {
            for (const char* end = name + std::strlen(name); end > name; --end)
                if (producedBy(conv + 1, end))
                    return true;
            return false;
        }
        // "%%" matches a single literal percent sign.
        if (*conv == '%')
            return *name == '%' && producedBy(conv + 1, name + 1);
    }
    // Any other character, including '%' before a letter not handled above, must match itself
    // exactly.
    return *pattern == *name && producedBy(pattern + 1, name + 1);
}

} // namespace

// First an exact lookup through the index. Then the literal is treated as a pattern and tested
// against every entry in turn, so the cost grows with the size of the manifest.
bool manifestCovers(const std::string& literal)
{
    if (findManifestEntry(literal))
        return true;
    for (const ManifestEntry& e : built().entries)
        if (producedBy(literal.c_str(), e.name.c_str()))
            return true;
    return false;
}

// Out-of-range levels give -1, so the band loop from 0 in build() adds nothing for them.
int lastBandImage(int level)
{
    // Levels 1 to 3 show images 1 to 7 and ask for 8 on tablets; level 5 runs to 11, level 7 to
    // 10; the one-screen arenas (4 and 6) create 1 to 3 at load. Image 0 is asked for everywhere.
    static const int kLast[] = {8, 8, 8, 3, 11, 3, 10};
    return level >= 1 && level <= 7 ? kLast[level - 1] : -1;
}

// Out-of-range levels give 0 items, the same as levels that have none.
int foregroundItemCount(int level)
{
    static const int kCount[] = {4, 4, 3, 0, 0, 0, 5};
    return level >= 1 && level <= 7 ? kCount[level - 1] : 0;
}

} // namespace assetgen
