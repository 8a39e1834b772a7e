#pragma once
#include "ActorCatalog.h"
#include "PPActor.h"

// A breakable box on the battlefield: a hit bursts it and it either vanishes or leaves its drop
// item lying for a hero to pick up.
class GBox1 final : public PPActor {
public:
    // Constructed empty; init binds it. create() does both and autoreleases (null on failure).
    GBox1() = default;
    static GBox1* create(PPAnimation* animation, int type, cocos2d::CCNode* parent);
    virtual bool init(PPAnimation* animation, int type, cocos2d::CCNode* parent);

    void setDropItem(int item) { dropItem = item; }
    // Starts the breaking animation.
    void hit();
    // One tick of the box's own state; false once the box is gone.
    bool updateBox();

    // kEmpty, 2..8 the item it holds (also the action showing it on the ground), or kGone.
    int dropItem = kEmpty;
    static constexpr int kEmpty = 0;
    static constexpr int kGone = -1;

    static constexpr int kActionIntact = BoxAction::Standing;
    static constexpr int kActionBreaking = BoxAction::Breaking;
    // Step of the breaking action on which the box has burst.
    static constexpr int kBurstStep = 5;
};
