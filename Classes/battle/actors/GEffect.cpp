#include "GEffect.h"

#include <string>

#include "GameHelpers.h"

using namespace cocos2d;

namespace {

// One row per kind: the strip image, its cell size in points and its number of cells.
struct EffectStrip {
    const char* image;
    float cellWidth;
    float cellHeight;
    int cells;
};

const EffectStrip kStrips[] = {
    {"attackEffect-hd.png", 50.0f, 50.0f, 3},
    {"bloodEffect-hd.png", 135.0f, 42.5f, 5},
};

const EffectStrip& stripOf(int kind) { return kStrips[kind == GEffect::kBlood ? 1 : 0]; }

} // namespace

GEffect* GEffect::create(int kind)
{
    GEffect* effect = new GEffect();
    if (!effect->initWithType(kind)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool GEffect::initWithType(int effectKind)
{
    kind = effectKind;
    cell = 0;
    halfTick = 0;
    if (!initWithFile(resourceName(stripOf(kind).image)))
        return false;
    showCell();
    // Through the node scale, which halves it on phones, so a cell covers its size in points.
    setScale(1.0f);
    return true;
}

void GEffect::showCell()
{
    const EffectStrip& strip = stripOf(kind);
    const float hd = getHdFactor();
    setTextureRect(CCRect(cell * strip.cellWidth * hd, 0.0f, strip.cellWidth * hd, strip.cellHeight * hd));
}

bool GEffect::nextFrame()
{
    // Each cell stays up for two steps.
    if (halfTick == 0) {
        halfTick = 1;
    } else {
        ++cell;
        halfTick = 0;
    }
    if (cell >= stripOf(kind).cells)
        return false;
    showCell();
    return true;
}

void GEffect::attachAbove(GEffect*& slot, float& offsetX, float& offsetY, float height, CCNode* container, int kind,
                          float actorX, float actorY, bool mirrored)
{
    if (slot)
        return;
    offsetX = 0.0f;
    offsetY = height * getPadFactor();
    if (!container)
        return;
    GEffect* fx = create(kind);
    if (!fx)
        return;
    fx->setPosition(CCPoint(actorX, actorY + offsetY));
    // One deeper than the actor's own node, so it draws over the actor.
    container->addChild(fx, static_cast<int>(static_cast<float>(getWinHeight()) - actorY + 1.0f));
    fx->setFlipX(mirrored);
    slot = fx;
}

void GEffect::stepAt(GEffect*& slot, float x, float y)
{
    if (!slot)
        return;
    if (slot->nextFrame()) {
        slot->setPosition(CCPoint(x, y));
    } else {
        slot->removeFromParentAndCleanup(true);
        slot = nullptr;
    }
}

namespace {

const int kDigitWidth = 17;
const int kDigitHeight = 24;
// The sign starts this high (times pad, in whole points) and rises kSignRise over kSignRiseSeconds.
const float kSignHeight = 50.0f;
const float kSignRiseSeconds = 0.3f;
const float kSignRise = 30.0f;

} // namespace

CCNode* GEffect::damageNumber(int damage, const char* image)
{
    const std::string text = std::to_string(damage);
    CCLabelAtlas* label = CCLabelAtlas::create(text.c_str(), resourceName(image), kDigitWidth, kDigitHeight, '0');
    if (label)
        label->setAnchorPoint(CCPoint(0.0f, 0.0f));
    return label;
}

void GEffect::floatSign(CCNode* parent, CCNode* sign, float scale, float actorX, float actorY, float leftShift)
{
    if (!sign || !parent)
        return;
    sign->setScale(scale);
    const float height = static_cast<float>(static_cast<int>(kSignHeight * getPadFactor()));
    sign->setPosition(CCPoint(actorX - leftShift, actorY + height));
    parent->addChild(sign, getWinHeight());
    sign->runAction(CCSequence::create(CCMoveBy::create(kSignRiseSeconds, CCPoint(0.0f, kSignRise)),
                                       CCRemoveSelf::create(), nullptr));
}
