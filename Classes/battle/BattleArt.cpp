#include "BattleArt.h"

#include "ActorCatalog.h"
#include "ActorTypes.h"
#include "GameHelpers.h"
#include "ScreenKit.h"
#include "cocos2d.h"

using namespace cocos2d;

namespace {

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
