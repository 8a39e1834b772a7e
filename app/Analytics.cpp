#include "Analytics.h"

#include "AppKeySetting.h"
#include "CCCommon.h"
#include "CCFileUtils.h"
#include "KeyValueFile.h"

using namespace cocos2d;

namespace {

bool s_started = false;
KeyValueFile::Values s_params;

} // namespace

std::string Analytics::configuredAppKey()
{
    return appKeySetting("FIVETIGERS_ANALYTICS_KEY", "3fa6144c20fee1626c3e4f29", 24);
}

std::string Analytics::onlineParamsPath()
{
    return CCFileUtils::sharedFileUtils()->getWritablePath() + "online-params.txt";
}

void Analytics::startWithAppKey(const std::string& appKey)
{
    if (s_started) {
        CCLog("Analytics already started; ignoring a second start");
        return;
    }
    s_started = true;
    CCLog("Analytics started with app key %s (no analytics service on this platform)", maskAppKeys(appKey).c_str());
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
    switch (KeyValueFile::read(path, params)) {
    case KeyValueFile::ReadResult::Ok:
        s_params.swap(params);
        break;
    case KeyValueFile::ReadResult::Missing:
        // Like a fetch without a network: the parameters held stay.
        break;
    case KeyValueFile::ReadResult::Damaged:
        CCLog("Online parameters %s are not \"key=value\" lines; keeping the ones held", path.c_str());
        break;
    }
}

std::string Analytics::getConfigParams(const char* key)
{
    const auto found = s_params.find(key);
    return found == s_params.end() ? std::string() : found->second;
}

void Analytics::resetForTests()
{
    s_started = false;
    s_params.clear();
}
