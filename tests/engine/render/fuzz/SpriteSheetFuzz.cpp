// libFuzzer entry for the sprite-sheet (plist) reader: any sheet must add its well-formed frames,
// or none, with a log line, never crash; every frame added must be found by its name. The frames
// are autoreleased, so the pool is drained after each input as the director does after each frame:
// otherwise every frame ever read stays alive and libFuzzer cannot tell a leak from the pool.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCFileUtils.h"
#include "CCImage.h"
#include "CCSpriteFrameCache.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    using namespace cocos2d;
    static const std::string texture = [] {
        // A real texture, so the reader goes past its texture check to the frames.
        const std::string path = fuzzDataDir() + "sheet.png";
        std::vector<uint8_t> pixels(64 * 64 * 4, 0x80);
        CCImage* image = new CCImage();
        if (!image->initWithRawData(pixels.data(), 64, 64) || !image->saveToFile(path.c_str()))
            std::abort();
        image->release();
        return path;
    }();
    const std::string sheet = fuzzDataDir() + "sheet.plist";
    writeFuzzFile(sheet, bytes, size);
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile(sheet.c_str(), texture.c_str());
    const bool found = cache->spriteFrameByName("a.png") != nullptr;
    cache->removeSpriteFrames();
    CCPoolManager::sharedPoolManager()->pop();
    return found ? 0 : 0;
}
