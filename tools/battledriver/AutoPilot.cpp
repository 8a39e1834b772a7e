#include "AutoPilot.h"

#include "ActorCatalog.h"
#include "GEnemy.h"
#include "GPlayer.h"
#include "GameBgLayer.h"
#include "GameHelpers.h"
#include "GameLayer.h"
#include "NearestActor.h"

using namespace cocos2d;

void AutoPilot::update(float)
{
    if (!game || !game->world.hero || !game->world.isOn() || game->world.won || game->paused)
        return;
    GPlayer* hero = game->world.hero;
    ++memory.ticks;
    const GEnemy* target = nearestActor<const GEnemy>(game->world.enemies.array, hero->x, hero->y, kAnyDistance,
                                                      [](const GEnemy* e) { return e->isDying(); });
    if (!target)
        return; // the fallen finish falling; the next wave comes when the field is clear
    const float pad = getPadFactor();
    const float reach = kReach * pad;
    const float goalX = hero->x > target->x ? target->x + reach : target->x - reach;
    float dx = goalX - hero->x;
    float dy = target->y - hero->y;
    if (dx * dx < reach * reach / 4)
        dx = 0.0f;
    if (dy * dy < kSameRow * pad * pad)
        dy = 0.0f;
    if (hero->action == HeroAction::GrabHold) {
        hero->direction = GPlayer::kDirUp;
        hero->attack();
    } else if (dx == 0.0f && dy == 0.0f) {
        hero->setFlipX(target->x < hero->x);
        if (memory.ticks >= memory.skillReady && useSkill(hero))
            memory.skillReady = memory.ticks + kSkillEveryTicks;
        else
            hero->attack();
    } else if (memory.blockedTicks > kBlockedTicks) {
        // The walkable area keeps it from the enemy's lane: strike from where it stands, and
        // step back into the field now and then.
        hero->setFlipX(target->x < hero->x);
        if (memory.ticks >= memory.skillReady && useSkill(hero))
            memory.skillReady = memory.ticks + kSkillEveryTicks;
        else
            hero->attack();
        if (++memory.blockedTicks > 3 * kBlockedTicks)
            memory.blockedTicks = 0;
    } else {
        const float beforeX = hero->x, beforeY = hero->y;
        float sx = dx > 0 ? kWalkStep : dx < 0 ? -kWalkStep : 0.0f;
        float sy = dy > 0 ? kWalkStep : dy < 0 ? -kWalkStep : 0.0f;
        // An edge of the walkable area straight ahead: step straight up or down to the
        // nearest row that lets the hero on, as a player steps round a corner. Not
        // diagonally: while the screen scrolls, a step with a sideways part is tested where
        // the scrolled screen would put the hero, beyond the edge, and goes nowhere.
        GameBgLayer* bg = game->world.bg;
        if (bg && dx != 0.0f) {
            const float wx = hero->x + bg->cameraX + (dx > 0 ? kProbe : -kProbe) * pad;
            const float wy = hero->y + bg->cameraY;
            if (!bg->isInWalkArea(wx, wy)) {
                for (float k = 2.0f; k <= kProbeRows; k += 2.0f) {
                    if (bg->isInWalkArea(wx, wy - k * pad)) {
                        sx = 0.0f;
                        sy = -kWalkStep;
                        break;
                    }
                    if (bg->isInWalkArea(wx, wy + k * pad)) {
                        sx = 0.0f;
                        sy = kWalkStep;
                        break;
                    }
                }
            }
        }
        hero->move(sx, sy);
        const bool stuck = hero->x == beforeX && hero->y == beforeY &&
                           (hero->action == HeroAction::Stand || hero->action == HeroAction::Walk);
        memory.blockedTicks = stuck ? memory.blockedTicks + 1 : 0;
    }
}

// The skills in turn, at the controls' cool-down pace (one every 5 s / 3).
bool AutoPilot::useSkill(GPlayer* hero)
{
    const int which = memory.nextSkill;
    const bool used = which == 0 ? hero->useSkill1() : which == 1 ? hero->useSkill2() : hero->useSkill3();
    if (used)
        memory.nextSkill = (memory.nextSkill + 1) % 3;
    return used;
}

AutoPilot* AutoPilot::start(GameLayer* battle)
{
    AutoPilot* pilot = new AutoPilot();
    pilot->fly(battle);
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(pilot, 1, false);
    return pilot;
}

void AutoPilot::stop(AutoPilot* pilot)
{
    if (!pilot)
        return;
    if (CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler())
        scheduler->unscheduleUpdateForTarget(pilot);
    pilot->release();
}

cocos2d::CCObject* startAutoPilot(GameLayer* game) { return AutoPilot::start(game); }

void stopAutoPilot(cocos2d::CCObject* pilot) { AutoPilot::stop(static_cast<AutoPilot*>(pilot)); }
