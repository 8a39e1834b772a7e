// The contrast report: reads the screenshots that the screen tests write (each picture with the
// same frame drawn without its text and the list of its text boxes) and prints, as a markdown
// table, the contrast of every label, floating message and digit display against what surrounds
// it; with --before, side by side with an earlier set of the same pictures.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "ContrastMeter.h"
#include "DurableFile.h"

namespace {

// One text of a picture, read from one tab-separated line of its list by readBoxes. The columns
// are kind, x, y, w, h, size, ink and text, with an optional ninth column naming a separate
// backdrop.
struct TextBox {
    std::string kind; // label, message or digits
    contrast::Box box;
    // This value picks the target in passes: 24 or more gives 3, less gives 4.5. It also sets the
    // surround's reach in measure, at 0.12 of it, so 30 pixels reach 4 pixels out.
    double size = 0; // text height in frame pixels
    std::string ink; // "r,g,b", or the digit strip's file
    std::string text;
    // Empty means the picture's shared NAME.backdrop.png is used. Otherwise it is a file name
    // inside the picture folder.
    std::string ownBackdrop; // drawn without this text alone, where its box overlaps another's
};

// One measured text. It is paired with an earlier set by picture name and its position among that
// picture's rows.
struct Row {
    std::string picture;
    TextBox node;
    contrast::Reading reading;
};

// Goes to stderr after a refused command line, and to stdout for --help.
void usage(FILE* to = stderr)
{
    std::fprintf(to, "usage: contrast --resources DIR [--before DIR [--before-resources DIR]] [--out FILE] DIR\n"
                     "  DIR holds NAME.png, NAME.backdrop.png and NAME.text.tsv for each picture;\n"
                     "  the resources hold the digit strips (the earlier set's own, if given)\n");
}

// The boxes of a picture and its frame pixels per design point (from its "# design W H" line);
// false when the list cannot be read.
bool readBoxes(const std::string& path, int frameWidth, double& pixelsPerPoint, std::vector<TextBox>& boxes)
{
    // A list names a few dozen boxes; anything near this size is not one.
    constexpr size_t kMaxListBytes = 16 * 1024 * 1024;
    std::string text, error;
    // Missing sets its own message and falls through, so a missing and an unreadable list print
    // the same line.
    switch (cocos2d::DurableFile::read(path, kMaxListBytes, text, error)) {
    case cocos2d::DurableFile::ReadResult::Ok: break;
    case cocos2d::DurableFile::ReadResult::Missing: error = std::strerror(ENOENT); [[fallthrough]];
    case cocos2d::DurableFile::ReadResult::Failed:
        std::fprintf(stderr, "contrast: cannot read the text boxes %s: %s\n", path.c_str(), error.c_str());
        return false;
    case cocos2d::DurableFile::ReadResult::TooLarge:
        std::fprintf(stderr, "contrast: the text boxes %s are too large (%s)\n", path.c_str(), error.c_str());
        return false;
    }
    std::istringstream in(text);
    std::string line;
    // Without a design line, measuring uses one frame pixel per point. When several design lines
    // appear, the last one read wins.
    pixelsPerPoint = 1;
    while (std::getline(in, line)) {
        int designW = 0, designH = 0;
        // For example, a frame 1536 wide with "# design 768 384" gives 2 pixels per point. The
        // line starts with '#', so the field check below also skips it as a box.
        if (std::sscanf(line.c_str(), "# design %d %d", &designW, &designH) == 2 && designW > 0)
            pixelsPerPoint = double(frameWidth) / designW;
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, '\t'))
            f.push_back(field);
        // Short lines, lines with an empty first field and comment lines are skipped without
        // error. The numbers go through atoi and atof, so a non-numeric field becomes 0.
        if (f.size() < 8 || f[0].empty() || f[0][0] == '#')
            continue;
        TextBox b;
        b.kind = f[0];
        b.box = {std::atoi(f[1].c_str()), std::atoi(f[2].c_str()), std::atoi(f[3].c_str()), std::atoi(f[4].c_str())};
        b.size = std::atof(f[5].c_str());
        b.ink = f[6];
        b.text = f[7];
        if (f.size() > 8)
            b.ownBackdrop = f[8];
        boxes.push_back(b);
    }
    return true;
}

class Meter {
public:
    explicit Meter(std::string resources) : m_resources(std::move(resources)) {}

    // A field of three comma-separated integers is taken as the colour itself. Anything else is a
    // digit strip's file under the resources folder. Its ink is worked out once and kept in
    // m_strips, so each strip is decoded once per Meter.
    bool inkOf(const std::string& field, contrast::Rgb& ink)
    {
        int r, g, b;
        if (std::sscanf(field.c_str(), "%d,%d,%d", &r, &g, &b) == 3) {
            ink = {r, g, b};
            return true;
        }
        auto it = m_strips.find(field);
        if (it == m_strips.end()) {
            contrast::Image strip;
            if (!contrast::loadPng(m_resources + "/" + field, strip)) {
                std::fprintf(stderr, "contrast: cannot read the digit strip %s in %s\n", field.c_str(),
                             m_resources.c_str());
                return false;
            }
            it = m_strips.emplace(field, contrast::digitInk(strip)).first;
        }
        ink = it->second;
        return true;
    }

    // Every picture of a directory, in name order; false when a picture cannot be read.
    bool measureDirectory(const std::string& dir, std::vector<Row>& rows)
    {
        std::vector<std::string> names;
        std::error_code ec;
        // With an error_code, a folder that cannot be opened leaves ec set and the loop does not
        // run. That is why ec is checked only after the loop.
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            const std::string file = entry.path().filename().string();
            const std::string suffix = ".text.tsv";
            // The name must be longer than the suffix, so a file called just ".text.tsv" yields no
            // empty picture name.
            if (file.size() > suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(file.substr(0, file.size() - suffix.size()));
        }
        if (ec) {
            std::fprintf(stderr, "contrast: cannot list %s: %s\n", dir.c_str(), ec.message().c_str());
            return false;
        }
        // A report of nothing would read as "every text passes": a wrong folder is an error.
        if (names.empty()) {
            std::fprintf(stderr, "contrast: no pictures in %s (no NAME.text.tsv files)\n", dir.c_str());
            return false;
        }
        // Sorting fixes the order of rows. The by-picture summary and the pairing with an earlier
        // set both depend on it.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            contrast::Image shot, backdrop;
            // A picture missing either image stops the whole run instead of being left out of the
            // report.
            if (!contrast::loadPng(dir + "/" + name + ".png", shot) ||
                !contrast::loadPng(dir + "/" + name + ".backdrop.png", backdrop)) {
                std::fprintf(stderr, "contrast: cannot read the picture %s in %s\n", name.c_str(), dir.c_str());
                return false;
            }
            double pixelsPerPoint = 1;
            std::vector<TextBox> boxes;
            // The shot's width is passed so that the design line can be turned into frame pixels
            // per point.
            if (!readBoxes(dir + "/" + name + ".text.tsv", shot.width, pixelsPerPoint, boxes))
                return false;
            for (const TextBox& node : boxes) {
                contrast::Rgb ink;
                if (!inkOf(node.ink, ink))
                    return false;
                contrast::Image own;
                // A box's own backdrop is loaded for that box alone and not kept. When there is
                // none, own stays empty and the shared backdrop is used.
                if (!node.ownBackdrop.empty() && !contrast::loadPng(dir + "/" + node.ownBackdrop, own)) {
                    std::fprintf(stderr, "contrast: cannot read %s in %s\n", node.ownBackdrop.c_str(), dir.c_str());
                    return false;
                }
                rows.push_back(
                    {name, node,
                     contrast::measure(shot, own.empty() ? backdrop : own, node.box, ink, node.size, pixelsPerPoint)});
            }
        }
        return true;
    }

private:
    std::string m_resources;
    std::map<std::string, contrast::Rgb> m_strips;
};

// Only a Measured reading can pass, and it is judged by its 10th percentile, not its median.
// Covered and Dimmed texts always count as failing.
bool passes(const Row& r)
{
    return r.reading.state == contrast::Reading::State::Measured &&
           r.reading.low >= contrast::requiredRatio(r.node.size);
}

// A null row, meaning no earlier text matched, prints "-". For example, a measured 20-pixel text
// with low 3.2 and median 5.8 prints "3.2 (5.8) ✗", since 3.2 is under 4.5.
std::string figure(const Row* r)
{
    if (!r)
        return "-";
    char buf[64];
    switch (r->reading.state) {
    case contrast::Reading::State::Covered: return "covered";
    case contrast::Reading::State::Dimmed: return "dimmed";
    case contrast::Reading::State::Measured:
        std::snprintf(buf, sizeof buf, "%.1f (%.1f)%s", r->reading.low, r->reading.median, passes(*r) ? "" : " ✗");
        return buf;
    }
    return "?";
}

// Groups pictures by the part after the last underscore: "battle_phone" gives "phone". A name with
// no underscore forms its own group.
std::string device(const std::string& picture)
{
    const size_t us = picture.rfind('_');
    return us == std::string::npos ? picture : picture.substr(us + 1);
}

std::string escape(std::string s)
{
    // The index steps by 2 to move past the inserted backslash, so the same bar is not found
    // again.
    for (size_t i = 0; (i = s.find('|', i)) != std::string::npos; i += 2)
        s.replace(i, 1, "\\|");
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    std::string resources, beforeResources, before, after, outPath;
    // What is wrong with the command line, said before the usage.
    auto refuse = [](const std::string& why) {
        std::fprintf(stderr, "contrast: %s\n", why.c_str());
        usage();
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        }
        // Each of these options stores its following argument through takeOptionValue. Anything
        // else starting with '-' is refused, and the first bare argument is the picture folder.
        std::string* value = arg == "--resources"          ? &resources
                             : arg == "--before"           ? &before
                             : arg == "--before-resources" ? &beforeResources
                             : arg == "--out"              ? &outPath
                                                           : nullptr;
        if (value) {
            std::string error;
            if (!takeOptionValue(argc, argv, i, *value, error))
                return refuse(error);
        } else if (arg[0] == '-')
            return refuse("unknown option: " + arg);
        else if (after.empty())
            after = arg;
        else
            return refuse("one picture folder only, not also " + arg);
    }
    if (resources.empty())
        return refuse("--resources is needed");
    if (after.empty())
        return refuse("no picture folder given");
    // The earlier set falls back to the current resources when --before-resources is absent. Two
    // Meters keep two strip caches, so a strip of the same name is read from each set's own
    // folder.
    Meter meter(resources), earlierMeter(beforeResources.empty() ? resources : beforeResources);
    std::vector<Row> afterRows, beforeRows;
    if (!meter.measureDirectory(after, afterRows))
        return 1;
    if (!before.empty() && !earlierMeter.measureDirectory(before, beforeRows))
        return 1;
    // The same picture lists the same nodes in the same order in both sets.
    std::map<std::pair<std::string, int>, const Row*> earlier;
    {
        std::map<std::string, int> index;
        // The per-picture counter gives each row its ordinal, 0, 1, 2 and so on, within its
        // picture. The after rows are keyed the same way below.
        for (const Row& r : beforeRows)
            earlier[{r.picture, index[r.picture]++}] = &r;
    }

    std::ostringstream md;
    const bool paired = !before.empty();
    md << "# Contrast of the text on every picture\n\n"
       << "Each figure is the WCAG contrast ratio of a text's colour against the pixels around its strokes "
          "(from just past the anti-aliased edge, one design point wide, to an eighth of the text's size): the 10th "
          "percentile, with the median in "
          "brackets. Target: 4.5, or 3 for text 24 frame pixels and taller (the size column; for digits the "
          "digit cell's height). ✗ marks a figure under its target; \"covered\" a text that something opaque "
          "hides; \"dimmed\" a text that shows only through something translucent (its colour shows nowhere). "
          "Neither is counted as meeting the target.\n\n";
    // Summaries per frame size and per picture, then every text.
    struct Count {
        // The value 99 stands for "nothing measured". The worst lambda prints "-" for any value
        // above 98.
        int total = 0, passBefore = 0, passAfter = 0, hiddenBefore = 0, hiddenAfter = 0;
        double worstBefore = 99, worstAfter = 99;
    };
    auto add = [](Count& c, const Row* b, const Row& a) {
        ++c.total;
        c.passAfter += passes(a) ? 1 : 0;
        c.hiddenAfter += a.reading.state != contrast::Reading::State::Measured ? 1 : 0;
        if (a.reading.state == contrast::Reading::State::Measured)
            c.worstAfter = std::min(c.worstAfter, a.reading.low);
        if (b) {
            c.passBefore += passes(*b) ? 1 : 0;
            c.hiddenBefore += b->reading.state != contrast::Reading::State::Measured ? 1 : 0;
            if (b->reading.state == contrast::Reading::State::Measured)
                c.worstBefore = std::min(c.worstBefore, b->reading.low);
        }
    };
    std::map<std::string, Count> byFrame;
    std::vector<std::pair<std::string, Count>> byPicture;
    std::map<std::string, int> index;
    std::vector<std::pair<const Row*, const Row*>> pairs;
    for (const Row& r : afterRows) {
        auto it = earlier.find({r.picture, index[r.picture]++});
        // An earlier row counts as the same text only if its position, kind and text all match.
        // Otherwise the before column shows "-" and the before counts leave it out.
        const Row* b =
            it != earlier.end() && it->second->node.kind == r.node.kind && it->second->node.text == r.node.text
                ? it->second
                : nullptr;
        pairs.push_back({b, &r});
        add(byFrame[device(r.picture)], b, r);
        // A new summary starts whenever the picture changes. This relies on afterRows keeping each
        // picture's rows together, which the sorted loop in measureDirectory ensures.
        if (byPicture.empty() || byPicture.back().first != r.picture)
            byPicture.push_back({r.picture, Count{}});
        add(byPicture.back().second, b, r);
    }
    auto worst = [](double v) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", v);
        return v > 98 ? std::string("-") : std::string(buf);
    };
    md << "| frame | texts | " << (paired ? "meet the target before | covered or dimmed before | " : "")
       << "meet the target | covered or dimmed |\n|---|---|" << (paired ? "---|---|" : "") << "---|---|\n";
    // Frame groups come out in name order, since byFrame is a std::map.
    for (const auto& [dev, c] : byFrame) {
        md << "| " << dev << " | " << c.total << " | ";
        if (paired)
            md << c.passBefore << " | " << c.hiddenBefore << " | ";
        md << c.passAfter << " | " << c.hiddenAfter << " |\n";
    }
    md << "\n## By picture\n\nTexts meeting the target out of those measured (neither covered nor dimmed), and the "
          "lowest figure.\n\n| picture | texts | "
       << (paired ? "before | lowest before | " : "") << (paired ? "after | lowest after |" : "measured | lowest |")
       << "\n|---|---|" << (paired ? "---|---|" : "") << "---|---|\n";
    for (const auto& [picture, c] : byPicture) {
        md << "| " << picture << " | " << c.total << " | ";
        if (paired)
            md << c.passBefore << "/" << c.total - c.hiddenBefore << " | " << worst(c.worstBefore) << " | ";
        md << c.passAfter << "/" << c.total - c.hiddenAfter << " | " << worst(c.worstAfter) << " |\n";
    }
    md << "\n## Every text\n\n| picture | kind | text | size px | " << (paired ? "before | after" : "contrast")
       << " |\n"
       << "|---|---|---|---|" << (paired ? "---|---|" : "---|") << "\n";
    for (const auto& [b, a] : pairs) {
        char size[16];
        std::snprintf(size, sizeof size, "%.0f", a->node.size);
        md << "| " << a->picture << " | " << a->node.kind << " | " << escape(a->node.text) << " | " << size << " | ";
        if (paired)
            md << figure(b) << " | ";
        md << figure(a) << " |\n";
    }
    if (outPath.empty()) {
        std::fputs(md.str().c_str(), stdout);
    } else {
        std::ofstream out(outPath);
        out << md.str();
        // A failed open also leaves the stream failed, so this one check covers both opening and
        // writing.
        if (!out) {
            std::fprintf(stderr, "contrast: cannot write %s\n", outPath.c_str());
            return 1;
        }
    }
    return 0;
}
