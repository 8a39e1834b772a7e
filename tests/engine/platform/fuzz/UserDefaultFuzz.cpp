// libFuzzer entry for the key-value store's loader: any "UserDefault.xml" must load (or be kept
// aside as damaged) without a crash, and every value it yields must read back through every getter.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "CCFileUtils.h"
#include "CCUserDefault.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(fuzzDataDir());
    writeFuzzFile(fuzzDataDir() + "UserDefault.xml", bytes, size);
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    cocos2d::CCUserDefault* store = cocos2d::CCUserDefault::sharedUserDefault();
    // The keys the game reads, of each type it reads them as, summed wide: a stored integer can be
    // as large as int itself.
    long long sum =
        static_cast<long long>(store->getIntegerForKey("money", 2000)) + store->getIntegerForKey("playerlevel0", 1);
    sum += store->getBoolForKey("level1", false) ? 1 : 0;
    sum += static_cast<long long>(store->getStringForKey("lasttime", "0").size());
    sum += static_cast<long long>(store->getDoubleForKey("ratio", 0.0) != 0.0);
    sum += static_cast<long long>(store->getFloatForKey("scale", 0.0f) != 0.0f);
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    emptyFuzzDataDir();
    return sum == 0x7FFFFFFF ? 1 : 0;
}
