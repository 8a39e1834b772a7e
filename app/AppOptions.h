#pragma once
// The desktop entry's command line: frame size, directories and the headless run.
#include <string>
#include <vector>

// What the command line asked for; defaults are a windowed 1136 x 640 run.
struct AppOptions {
    int frameWidth = 1136;
    int frameHeight = 640;
    std::string dataDir;      // empty: environment, then the XDG data directory
    std::string resourcesDir; // empty: environment, then "Resources" next to the executable
    bool headless = false;
    int frames = 60;        // frames a headless run steps before it ends
    std::string screenshot; // headless only: PNG of the last frame
    bool help = false;
    bool debugLog = false;   // the engine's debug lines on stderr too
    std::string machineName; // the --device preset's machine name; empty for a size (the host's)
};

// One named device, the frame size (pixels, landscape) it stands for and its machine name (what
// the device itself reports, which decides the ad keys of a tablet).
struct DeviceFrame {
    const char* name;
    int width;
    int height;
    const char* machine;
};

// The devices --device knows by name.
const std::vector<DeviceFrame>& knownDevices();

// A device name or "WxH" to a frame size; false for anything else or a size out of range.
bool parseFrameSize(const std::string& text, int& width, int& height);

// Fills options from argv; on a bad option returns false with a one-line reason in error.
bool parseAppOptions(int argc, const char* const argv[], AppOptions& options, std::string& error);

std::string appUsage(const char* program);

// Resource directory: the option, then FIVETIGERS_RESOURCES (envValue), then "Resources" in the
// executable's directory; always absolute (a relative one is taken from the working directory now),
// so that nothing that later looks a file up depends on where it is asked from.
std::string resolveResourcesDir(const AppOptions& options, const char* envValue, const std::string& executableDir);
// Data directory: the option, then FIVETIGERS_DATA_DIR (envValue), then "fivetigers" in
// XDG_DATA_HOME when that is absolute, then ~/.local/share/fivetigers under home. Empty only when
// none of them is known.
std::string resolveDataDir(const AppOptions& options, const char* envValue, const char* xdgDataHome, const char* home);
// The user's home directory: HOME, else the password database's entry.
std::string homeDirectory();

// The directory holding the running executable (argv[0]'s when the system cannot tell).
std::string executableDirectory(const char* argv0);
