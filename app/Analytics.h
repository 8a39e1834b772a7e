#pragma once
#include <string>

// The usage-analytics service: started once at launch with its app key and read for online
// parameters. The desktop has no analytics service; the online parameters come from
// "online-params.txt" in the player's data directory ("key=value" lines, '#' comments).
class Analytics final {
public:
    Analytics() = delete;

    // The app key: FIVETIGERS_ANALYTICS_KEY when it is 24 lowercase hex digits, else built in.
    static std::string configuredAppKey();
    static std::string onlineParamsPath();

    // Later calls are ignored: the service runs once per process.
    static void startWithAppKey(const std::string& appKey);
    static bool isStarted();
    // Takes the online parameters from the file; a missing or damaged file leaves the ones held.
    static void updateOnlineConfig();
    // The text of an online parameter; empty when it is absent.
    static std::string getConfigParams(const char* key);

    static void resetForTests();
};
