// libFuzzer entry for "online-params.txt": any file must leave a parameter set the game can read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Analytics.h"
#include "CCFileUtils.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(fuzzDataDir());
    Analytics::resetForTests();
    Analytics::startWithAppKey("0123456789abcdef01234567");
    writeFuzzFile(Analytics::onlineParamsPath(), bytes, size);
    Analytics::updateOnlineConfig();
    const std::string rate = Analytics::getConfigParams("rate2");
    emptyFuzzDataDir();
    return rate.size() == 12345 ? 1 : 0;
}
