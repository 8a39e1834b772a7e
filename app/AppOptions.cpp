/*
 * Turns the desktop command line into an AppOptions and picks the directories the run uses.
 * parseAppOptions walks argv once and hands each option's value to the strict integer and size
 * parsers here. Device names go through the preset table, which parseFrameSize and the usage text
 * also read. The directory resolvers get the parsed options plus environment values from their
 * caller and read no environment themselves; homeDirectory and executableDirectory supply the rest
 * from the process.
 */
#include "AppOptions.h"

#include "CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <pwd.h>
#include <unistd.h>
#include <system_error>

namespace {

// Big enough for any real screen, small enough that a typo does not ask for gigabytes of surface.
constexpr int kMaxFrameSide = 8192;
// A headless run may last as long as its caller wants: until a signal ends it, if need be.
constexpr int kMaxFrames = std::numeric_limits<int>::max();

// Accepts only plain decimal digits in [low, high], and writes value only on success. The first
// character is checked before strtol because strtol would skip leading blanks and accept a sign.
// errno catches a number too long for a long, and the range is checked before the cast so it
// cannot wrap. Example: "1136" gives 1136; in "12ab", strtol stops at 'a', so *end is not NUL and
// the parse fails.
bool parseInt(const std::string& text, int low, int high, int& value)
{
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || parsed < low || parsed > high) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// "WxH" with both sides in range.
bool parseDimensions(const std::string& text, int& width, int& height)
{
    // Splits at the first 'x': "1136x640" gives "1136" and "640", while "1x2x3" leaves "2x3" for
    // the height, which parseInt refuses.
    const std::string::size_type x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    int w = 0;
    int h = 0;
    if (!parseInt(text.substr(0, x), 1, kMaxFrameSide, w) || !parseInt(text.substr(x + 1), 1, kMaxFrameSide, h)) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

} // namespace

const std::vector<DeviceFrame>& knownDevices()
{
    // Built once, on the first call, and shared by parsing, the machine-name lookup and the usage
    // text, so a device added here shows up in all three.
    static const std::vector<DeviceFrame> devices = {
        {"iphone4", 960, 640, "iPhone3,1"},    {"iphone5", 1136, 640, "iPhone5,1"},
        {"iphone6", 1334, 750, "iPhone7,2"},   {"iphone6plus", 1920, 1080, "iPhone7,1"},
        {"iphonex", 2436, 1125, "iPhone10,3"}, {"ipad", 1024, 768, "iPad2,1"},
        {"ipadretina", 2048, 1536, "iPad3,4"},
    };
    return devices;
}

bool parseFrameSize(const std::string& text, int& width, int& height)
{
    // Device names are tried before "WxH", so a name wins outright; anything else falls through to
    // the dimension parser.
    for (const DeviceFrame& device : knownDevices()) {
        if (text == device.name) {
            width = device.width;
            height = device.height;
            return true;
        }
    }
    return parseDimensions(text, width, height);
}

bool parseAppOptions(int argc, const char* const argv[], AppOptions& options, std::string& error)
{
    // Kept apart from options.frames, whose default of 60 cannot tell an explicit --frames from
    // none.
    bool framesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option but the flags takes the next argument as its value.
        auto value = [&](std::string& out) { return takeOptionValue(argc, argv, i, out, error); };
        std::string text;
        if (arg == "--help") {
            // --help only sets a flag and parsing goes on, so a bad option after it still fails
            // the whole line.
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--debug-log") {
            options.debugLog = true;
        } else if (arg == "--device" || arg == "--size") {
            if (!value(text)) {
                return false;
            }
            const bool named = arg == "--device";
            const bool ok = named ? parseFrameSize(text, options.frameWidth, options.frameHeight)
                                  : parseDimensions(text, options.frameWidth, options.frameHeight);
            if (!ok) {
                error = (named ? "unknown device: " : "bad size (want WxH): ") + text;
                return false;
            }
            // The machine name is cleared, then refilled only for a matching --device, so
            // "--device ipad --size 800x600" ends at 800 x 600 with an empty machine name.
            options.machineName.clear();
            for (const DeviceFrame& device : knownDevices())
                if (named && text == device.name)
                    options.machineName = device.machine;
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir)) {
                return false;
            }
        } else if (arg == "--resources") {
            if (!value(options.resourcesDir)) {
                return false;
            }
        } else if (arg == "--frames") {
            if (!value(text)) {
                return false;
            }
            if (!parseInt(text, 1, kMaxFrames, options.frames)) {
                error = "bad frame count: " + text;
                return false;
            }
            framesGiven = true;
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot)) {
                return false;
            }
        } else {
            error = "unknown option: " + arg;
            return false;
        }
    }
    // Checked after the loop so the flags may come in any order: "--frames 10 --headless" is
    // accepted.
    if (!options.headless && (framesGiven || !options.screenshot.empty())) {
        error = "--frames and --screenshot need --headless";
        return false;
    }
    return true;
}

std::string appUsage(const char* program)
{
    std::string usage = "usage: ";
    usage += program != nullptr ? program : "fivetigers";
    usage += " [options]\n"
             "  --device NAME      frame size of a device, or WxH (default 1136x640):\n"
             "                     ";
    for (const DeviceFrame& device : knownDevices()) {
        usage += device.name;
        usage += ' ';
    }
    usage += "\n"
             "  --size WxH         frame size in pixels\n"
             "  --data-dir DIR     where saves live (default: $FIVETIGERS_DATA_DIR, else\n"
             "                     $XDG_DATA_HOME/fivetigers or ~/.local/share/fivetigers)\n"
             "  --resources DIR    game resources (default: $FIVETIGERS_RESOURCES, else Resources next\n"
             "                     to the executable)\n"
             "  --headless         run without a window\n"
             "  --frames N         headless: frames to run (default 60)\n"
             "  --screenshot FILE  headless: save the last frame as a PNG\n"
             "  --debug-log        print the game's debug lines too (or set FIVETIGERS_DEBUG_LOG=1)\n"
             "  --help             this text\n";
    return usage;
}

std::string resolveResourcesDir(const AppOptions& options, const char* envValue, const std::string& executableDir)
{
    // The order is the option, then a non-empty environment value, then Resources beside the
    // executable; an empty variable counts as unset.
    std::filesystem::path dir = std::filesystem::path(executableDir) / "Resources";
    if (!options.resourcesDir.empty()) {
        dir = options.resourcesDir;
    } else if (envValue != nullptr && envValue[0] != '\0') {
        dir = envValue;
    }
    // A working directory that is gone leaves the path as given: the resource check then names it.
    std::error_code ec;
    // Example: "../res" asked for from /home/u/game becomes /home/u/res after absolute and
    // lexically_normal.
    const std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    return (ec ? dir : absolute.lexically_normal()).string();
}

std::string resolveDataDir(const AppOptions& options, const char* envValue, const char* xdgDataHome, const char* home)
{
    if (!options.dataDir.empty()) {
        // The option is returned as given, unlike the resources path, which is made absolute.
        return options.dataDir;
    }
    if (envValue != nullptr && envValue[0] != '\0') {
        return envValue;
    }
    // A relative XDG path is invalid and would make the save location depend on the working directory.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return (std::filesystem::path(xdgDataHome) / "fivetigers").string();
    }
    if (home != nullptr && home[0] != '\0') {
        return (std::filesystem::path(home) / ".local" / "share" / "fivetigers").string();
    }
    return std::string();
}

std::string homeDirectory()
{
    // HOME wins even when it differs from the password entry; an empty HOME counts as unset.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return std::string();
}

std::string executableDirectory(const char* argv0)
{
    std::error_code ec;
    // On Linux this link names the real executable, even when it was started through a symbolic
    // link or found on PATH.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) {
        return self.parent_path().string();
    }
    std::filesystem::path fromArgv = argv0 != nullptr ? std::filesystem::path(argv0) : std::filesystem::path();
    fromArgv = std::filesystem::absolute(fromArgv, ec);
    // Falls back to "." when argv0 cannot be made absolute.
    return ec ? std::string(".") : fromArgv.parent_path().string();
}
