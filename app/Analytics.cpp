/*
 * Holds the analytics state in two file statics: a started flag set once, and the online
 * parameters last read. updateOnlineConfig does nothing before startWithAppKey. After it, the
 * parameters file is read and the held map is replaced only on a successful read. getConfigParams
 * looks keys up in that map.
 */
#include "Analytics.h"

#include "AppKeySetting.h"
#include "CCCommon.h"
#include "CCFileUtils.h"
#include "KeyValueFile.h"

#include <vector>

using namespace cocos2d;

namespace {

bool s_started = false;
KeyValueFile::Values s_params;

} // namespace

std::string Analytics::configuredAppKey()
{
    // The environment value must be 24 lowercase hex digits; anything else gives the built-in key.
    return appKeySetting("FIVETIGERS_ANALYTICS_KEY", "3f1a3a390338f055077c7bd8", 24);
}

std::string Analytics::onlineParamsPath()
{
    return CCFileUtils::sharedFileUtils()->getWritablePath() + "online-params.txt";
}

void Analytics::startWithAppKey(const std::string& appKey)
{
    // A second start is logged and changes nothing.
    if (s_started) {
        CCLog("Analytics already started; ignoring a second start");
        return;
    }
    s_started = true;
    CCLog(kCCLogDebug, "Analytics started with app key %s (no analytics service on this platform)",
          maskAppKeys(appKey).c_str());
}

bool Analytics::isStarted() { return s_started; }

void Analytics::updateOnlineConfig()
{
    if (!s_started) {
        CCLog("Analytics not started; online parameters not refreshed");
        return;
    }
    const std::string path = onlineParamsPath();
    KeyValueFile::Values params;
    std::string error;
    std::vector<int> skipped;
    // skipped collects the numbers of lines that are not "key=value".
    switch (KeyValueFile::read(path, params, error, &skipped)) {
    case KeyValueFile::ReadResult::Ok:
        // One bad line costs only that line: the rest of the file still counts. However many there
        // are, the terminal gets one line for them.
        if (skipped.size() == 1)
            CCLog("Online parameters %s: line %d is not \"key=value\"; skipped", path.c_str(), skipped[0]);
        else if (skipped.size() > 1)
            CCLog("Online parameters %s: %zu lines are not \"key=value\" (the first is line %d); skipped", path.c_str(),
                  skipped.size(), skipped[0]);
        // The whole map is replaced: a key dropped from the file disappears, and a readable file
        // with no valid lines clears every parameter.
        s_params.swap(params);
        break;
    case KeyValueFile::ReadResult::Missing:
        // Like a fetch without a network: the parameters held stay.
        break;
    case KeyValueFile::ReadResult::TooLarge:
        CCLog("Online parameters %s are too large (%s; at most 1 MiB); keeping the ones held", path.c_str(),
              error.c_str());
        break;
    case KeyValueFile::ReadResult::Unreadable:
        CCLog("Online parameters %s cannot be read (%s); keeping the ones held", path.c_str(), error.c_str());
        break;
    case KeyValueFile::ReadResult::Damaged:
        CCLog("Online parameters %s are not text; keeping the ones held", path.c_str());
        break;
    }
}

std::string Analytics::getConfigParams(const char* key)
{
    const auto found = s_params.find(key);
    // An absent key and a key with an empty value both give an empty string.
    return found == s_params.end() ? std::string() : found->second;
}

void Analytics::resetForTests()
{
    // Both statics are cleared, so parameters are refreshed only after a new start.
    s_started = false;
    s_params.clear();
}
