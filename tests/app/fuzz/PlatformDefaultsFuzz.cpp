// libFuzzer entry for "platform-defaults.txt": any file must give the jewel count or the default,
// never a crash; a file that is refused is kept aside, never read as something else.
#include <cstddef>
#include <cstdint>

#include "CCFileUtils.h"
#include "FuzzSupport.h"
#include "PlatformDefaults.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(fuzzDataDir());
    writeFuzzFile(PlatformDefaults::filePath(), bytes, size);
    const int32_t jewels = PlatformDefaults::getIntegerForKey("jewels", 0);
    emptyFuzzDataDir();
    return jewels == 0x7FFFFFFF ? 1 : 0;
}
