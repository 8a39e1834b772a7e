#include "GEffect.h"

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
