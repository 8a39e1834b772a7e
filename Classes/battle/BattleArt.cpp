#include "BattleArt.h"

#include <algorithm>
#include <cstdlib>

#include "ActorCatalog.h"
#include "ActorTypes.h"
#include "GameBgLayer.h"
#include "GameHelpers.h"
#include "ScreenKit.h"
#include "cocos2d.h"

using namespace cocos2d;

namespace {

// A change of scale this soon after another is a window being dragged to a new size: making the
// scene's art whole at every size it passes would cost each of those frames far more than drawing
// it from what each draw resamples, so the art waits until the size has held this long.
constexpr int kSettledTicks = 15;

CCSize renderScale()
{
    const CCEGLView* view = CCEGLView::sharedOpenGLView();
    return CCSize(view->getScaleX(), view->getScaleY());
}

// Shown by events of any battle, never at its set-up.
const char* const kEventImages[] = {
    // the first blows: hit effects, damage digits, a dodge
    "attackEffect-hd.png",
    "bloodEffect-hd.png",
    "number1-hd.png",
    "number2-hd.png",
    "miss.png",
    // the result panel (its main button is the pause panel's)
    "scoreBg-hd.png",
    "scoreTitle-hd.png",
    "enemyNum-hd.png",
    "scoreNum-hd.png",
    "nextButton-hd.png",
    "nextButtonDown-hd.png",
    // the game-over panel
    "deadBg-hd.png",
    "deadTitle-hd.png",
    "deadRole-hd.png",
    "diamondIcon.png",
    "saveButton-hd.png",
    "saveButtonDown-hd.png",
    "skipButton-hd.png",
    "skipButtonDown-hd.png",
    "rateButton-hd.png",
};

} // namespace

std::vector<std::string> BattleArt::imagesAfterSetUp(CCArray* enemySpawns)
{
    bool used[kActorTypeCount + 1] = {};
    if (enemySpawns) {
        for (CCObject* object : *enemySpawns) {
            CCArray* spawn = static_cast<CCArray*>(object);
            if (!spawn || spawn->count() == 0)
                continue;
            const int type = static_cast<CCString*>(spawn->objectAtIndex(0))->intValue();
            if (type >= kActorFirstHero && type <= kActorTypeCount)
                used[type] = true;
        }
    }
    // Which enemy throws what is the enemy's own business; the four are small.
    for (int type = kActorArrow; type <= kActorBox; ++type)
        used[type] = true;

    std::vector<std::string> images;
    for (int type = kActorFirstHero; type <= kActorTypeCount; ++type)
        if (const char* name = actorAnimationName(type); used[type] && name)
            images.push_back(std::string(name) + "-hd.png");
    for (const char* image : kEventImages)
        images.push_back(resourceName(image));
    return images;
}

void BattleArt::prepareFloatingText()
{
    // A message made the one way messages are made, on a node that is never shown.
    CCNode* scratch = CCNode::create();
    floatMessage(scratch, "经验0", 0, 0.0f);
    scratch->removeAllChildrenWithCleanup(true);
}

void BattleArt::setUp()
{
    m_scale = renderScale();
    m_ticksSinceChange = kSettledTicks;
    m_waiting = false;
}

void BattleArt::followRenderScale(CCNode* layer, GameBgLayer* bg)
{
    m_ticksSinceChange = std::min(m_ticksSinceChange + 1, kSettledTicks);
    const CCSize scale = renderScale();
    if (!scale.equals(m_scale)) {
        m_waiting = m_ticksSinceChange < kSettledTicks;
        m_scale = scale;
        m_ticksSinceChange = 0;
        if (!m_waiting)
            prepareForScale(layer, bg);
    } else if (m_waiting && m_ticksSinceChange >= kSettledTicks) {
        m_waiting = false;
        prepareForScale(layer, bg);
    }
}

void BattleArt::prepareForScale(CCNode* layer, GameBgLayer* bg)
{
    if (!layer)
        return;
    // Everything over the next frames, in the order it is likely to be drawn: what is shown (what
    // the next frame draws of it, it makes whole), the band images the next steps bring, the art of
    // what arrives later, then what is hidden (the pause panel, the parts of actors).
    CCNode* scene = layer->getParent() ? layer->getParent() : layer;
    CCSprite::prepareTreeToDraw(scene, true, ccPrepareTime::ByFirstDraw);

    // Only what the battle holds already: nothing is decoded here.
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    if (bg && bg->tiles[0]) {
        int first = 0, last = -1;
        bg->reachableBandImages(first, last);
        std::vector<int> images;
        for (int image = first; image <= last; ++image)
            images.push_back(image);
        const int shown = bg->tileIndex + 2; // the middle tile's image
        std::stable_sort(images.begin(), images.end(),
                         [shown](int a, int b) { return std::abs(a - shown) < std::abs(b - shown); });
        for (int image : images)
            if (CCTexture2D* texture = cache->textureForKey(GameBgLayer::tileImageName(bg->level, image).c_str()))
                bg->tiles[0]->prepareToDraw(texture, ccPrepareTime::Soon);
    }

    // Drawn as an actor's parts are: by a sprite of scale 1 on the actors' layer.
    CCSprite* unscaled = CCSprite::create();
    unscaled->setScale(1.0f);
    layer->addChild(unscaled);
    for (const std::string& image : imagesAfterSetUp(bg ? bg->enemySpawns : nullptr)) {
        CCTexture2D* texture = cache->textureForKey(image.c_str());
        if (!texture)
            continue;
        unscaled->setTexture(texture);
        unscaled->setTextureRect(
            CCRect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())));
        unscaled->prepareToDraw(nullptr, ccPrepareTime::Soon);
    }
    layer->removeChild(unscaled, true);

    CCSprite::prepareTreeToDraw(scene, false, ccPrepareTime::Soon);
}
