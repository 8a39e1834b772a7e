#include "GBox1.h"

GBox1* GBox1::create(PPAnimation* animation, int type, cocos2d::CCNode* parent)
{
    return createBound<GBox1>(animation, type, parent);
}

bool GBox1::init(PPAnimation* animation, int type, cocos2d::CCNode* parent)
{
    initActor(animation, type, parent);
    setTicksPerFrame(kTicksPerFrame);
    return true;
}

void GBox1::hit() { setAction(kActionBreaking); }

bool GBox1::updateBox()
{
    if (dropItem == kGone)
        return false;
    if (action == kActionBreaking && step == kBurstStep) {
        if (dropItem == kEmpty) {
            // Nothing inside: the empty box goes on the next step.
            dropItem = kGone;
        } else {
            // The item's action shows it lying there, queued again so it keeps playing.
            setAction(dropItem);
            setNextAction(dropItem);
        }
    }
    return true;
}
