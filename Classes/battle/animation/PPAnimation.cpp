/*
 * Holds one actor type's animation. loadFile reads the screen-specific data file, PPAnimationData
 * parses and checks it, and loadData moves the module, frame-part and action lists in and turns
 * each frame's box values into CCString arrays. Actors call getFrame and isActionEnd to step
 * through actions, and drawFrame lays a frame's parts out in the actor's sprite pool. A failed
 * load leaves the data cleared, so lookups return -1 or the end, and drawing shows nothing.
 */
#include "PPAnimation.h"

#include <cstdio>

#include "GameHelpers.h"
#include "PPAnimationData.h"

using namespace cocos2d;

namespace {

// The box lists as hitBoxesOverlap takes them: one CCString per value.
CCArray* boxListOf(const std::vector<int16_t>& values)
{
    // Each value is stored as its decimal text, so -3 becomes the string "-3". The list is
    // autoreleased and is kept alive by the per-frame array it is added to.
    CCArray* list = CCArray::createWithCapacity(static_cast<unsigned int>(values.size()));
    for (int16_t v : values)
        list->addObject(CCString::createWithFormat("%d", static_cast<int>(v)));
    return list;
}

} // namespace

PPAnimation::~PPAnimation()
{
    CC_SAFE_RELEASE(bodyBoxes);
    CC_SAFE_RELEASE(attackBoxes);
}

PPAnimation* PPAnimation::create()
{
    // new leaves a reference count of 1. autorelease hands that reference to the pool, so a caller
    // that keeps the animation must retain it.
    PPAnimation* animation = new PPAnimation();
    animation->autorelease();
    return animation;
}

int16_t PPAnimation::readShort(const unsigned char* data, std::size_t* position)
{
    return PPAnimationData::readShort(data, position);
}

void PPAnimation::clearData()
{
    // Empty box arrays are recreated rather than left null, so callers get an empty array after a
    // failed load.
    moduleCount = frameCount = actionCount = 0;
    modules.clear();
    frameParts.clear();
    actions.clear();
    CC_SAFE_RELEASE_NULL(bodyBoxes);
    CC_SAFE_RELEASE_NULL(attackBoxes);
    bodyBoxes = CCArray::create();
    bodyBoxes->retain();
    attackBoxes = CCArray::create();
    attackBoxes->retain();
}

bool PPAnimation::loadFile(const char* animationName)
{
    name = animationName ? animationName : "";
    char fileName[256];
    // Tablets (screen type 2) read the "1" variant, so "hero" loads "hero1.dat" there and
    // "hero.dat" elsewhere. snprintf cuts a name that is too long for 256 bytes.
    std::snprintf(fileName, sizeof fileName, getScreenType() == 2 ? "%s1.dat" : "%s.dat", name.c_str());

    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string path = files->fullPathForFilename(fileName);
    unsigned long size = 0;
    unsigned char* data = files->getFileData(path.c_str(), "rb", &size);
    if (!data) {
        clearData();
        m_loadError = "missing or unreadable";
        // The file reader has said which file and why; this is only what follows from it.
        CCLog(kCCLogDebug, "PPAnimation: %s (%s): %s; the animation draws nothing", fileName, path.c_str(),
              m_loadError.c_str());
        return false;
    }
    const bool ok = loadData(data, size, fileName);
    // The file buffer is freed once parsing is done, because the parsed lists hold their own
    // values.
    delete[] data;
    return ok;
}

bool PPAnimation::loadData(const unsigned char* data, std::size_t size, const std::string& fileName)
{
    // Cleared before parsing so that a failed load keeps nothing of the previous animation.
    clearData();
    PPAnimationData parsed;
    if (!parsed.parse(data, size, &m_loadError)) {
        CCLog("PPAnimation: cannot load %s: %s; the animation draws nothing", fileName.c_str(), m_loadError.c_str());
        return false;
    }
    if (parsed.moduleCount() > INT16_MAX || parsed.frameCount() > INT16_MAX || parsed.actionCount() > INT16_MAX) {
        // Unreachable from a 16-bit count, but the narrowing below must never wrap.
        m_loadError = "more records than a count can hold";
        CCLog("PPAnimation: %s: %s", fileName.c_str(), m_loadError.c_str());
        return false;
    }
    moduleCount = static_cast<int16_t>(parsed.moduleCount());
    frameCount = static_cast<int16_t>(parsed.frameCount());
    actionCount = static_cast<int16_t>(parsed.actionCount());
    // Moved rather than copied, because parsed is discarded on return.
    modules = std::move(parsed.modules);
    frameParts = std::move(parsed.frameParts);
    actions = std::move(parsed.actions);
    // One CCArray is added per frame, in frame order, so entry f of bodyBoxes holds frame f's
    // boxes and lines up with the frame indices that actions hold.
    for (const auto& boxes : parsed.bodyBoxes)
        bodyBoxes->addObject(boxListOf(boxes));
    for (const auto& boxes : parsed.attackBoxes)
        attackBoxes->addObject(boxListOf(boxes));
    return true;
}

int PPAnimation::getFrame(int action, int step) const
{
    // An action outside the list and a step outside the action both give -1, which the actor
    // treats as no frame.
    if (action < 0 || action >= static_cast<int>(actions.size()))
        return -1;
    const std::vector<int16_t>& entries = actions[static_cast<std::size_t>(action)];
    if (step < 0 || step >= static_cast<int>(entries.size()))
        return -1;
    return entries[static_cast<std::size_t>(step)];
}

bool PPAnimation::isActionEnd(int step, int action) const
{
    if (action < 0 || action >= static_cast<int>(actions.size()))
        return true;
    // For an action of 3 frames, steps 0 to 2 are in range and step 3 is the end. A negative step
    // never counts as the end.
    return step >= static_cast<int>(actions[static_cast<std::size_t>(action)].size());
}

// The bits are tested from 4 upwards, so flags 12 (bits 4 and 8) give 270.
int PPAnimation::rotationOf(int flags)
{
    if (flags & 4)
        return 270;
    if (flags & 8)
        return 180;
    if (flags & 16)
        return 90;
    return 0;
}

void PPAnimation::drawFrame(CCArray* pool, CCNode* container, float x, float y, int frameIndex, bool facingLeft,
                            float scale, int opacity)
{
    if (!pool)
        return;
    // Every pool sprite is hidden first, so only this frame's parts end up visible. A frame with
    // fewer parts leaves the surplus sprites hidden.
    for (CCObject* object : *pool)
        static_cast<CCSprite*>(object)->setVisible(false);
    if (frameIndex < 0 || frameIndex >= static_cast<int>(frameParts.size()) || !container)
        return;

    // The module rectangles of the phone file are in points of the two-pixels-per-point atlas.
    const float textureFactor = getScreenType() == 2 ? 1.0f : 2.0f;
    // Clamped to the GLubyte range: 300 becomes 255 and -5 becomes 0.
    const GLubyte alpha = static_cast<GLubyte>(opacity < 0 ? 0 : (opacity > 255 ? 255 : opacity));
    const std::vector<int16_t>& parts = frameParts[static_cast<std::size_t>(frameIndex)];

    // Only whole four-value parts are drawn; trailing values that do not make a full part are
    // ignored.
    for (std::size_t p = 0; p + 3 < parts.size(); p += 4) {
        const unsigned int k = static_cast<unsigned int>(p / 4);
        const int module = parts[p];
        // Loading refuses files with such parts; this keeps drawing safe whatever was loaded.
        if (module < 0 || module >= moduleCount)
            continue;
        // Part k always uses sprite k, so a later part's sprite is added above an earlier one's.
        while (pool->count() < k + 1) {
            // The atlas is looked up by name once per actor, for its first sprite; the sprites
            // hold the texture, so the later ones share it without building the name again.
            CCSprite* first = static_cast<CCSprite*>(pool->objectAtIndex(0));
            CCSprite* made =
                first ? CCSprite::createWithTexture(first->getTexture()) : CCSprite::create((name + "-hd.png").c_str());
            if (!made)
                return;
            made->setVisible(false);
            container->addChild(made, 0);
            pool->addObject(made);
        }
        CCSprite* sprite = static_cast<CCSprite*>(pool->objectAtIndex(k));
        sprite->setVisible(true);

        // Module records are five values wide, so module 2 starts at entry 10 and its x, y, w and
        // h are entries 11 to 14. The leading id is skipped.
        const std::size_t m = static_cast<std::size_t>(module) * 5;
        const float mx = modules[m + 1], my = modules[m + 2], mw = modules[m + 3], mh = modules[m + 4];
        int flags = parts[p + 3];
        sprite->setTextureRect(CCRect(mx * textureFactor, my * textureFactor, mw * textureFactor, mh * textureFactor));

        // Part offsets and module size scale together, so at scale 2 a part at dx 10 lands 20
        // points right of x.
        const float dx = parts[p + 1] * scale, dy = parts[p + 2] * scale;
        const float w = mw * scale, h = mh * scale;
        float left = x + dx;
        if (facingLeft) {
            // Facing left mirrors the part about x. With dx 10 and width 30, the part spans x−40
            // to x−10 instead of x+10 to x+40. The horizontal flip bit is toggled so that the
            // image mirrors too.
            left = x - (dx + w);
            flags = toggleFlipBit(flags);
        }
        // dy counts downwards from the anchor while cocos2d y grows upwards, hence the
        // subtraction. The sprite is then centred half its size in from the top-left corner.
        const float top = y - dy;
        sprite->setPosition(left + w / 2, top - h / 2);
        sprite->setFlipX(isFlipX(flags));
        sprite->setFlipY(isFlipY(flags));
        sprite->setRotation(static_cast<float>(rotationOf(flags)));
        sprite->setScale(scale);
        sprite->setOpacity(alpha);
    }
}
