#include "GBox1.h"

GBox1* GBox1::create(PPAnimation* animation, int type, cocos2d::CCNode* parent)
{
    GBox1* box = new GBox1();
    if (!box->init(animation, type, parent)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool GBox1::init(PPAnimation* animation, int type, cocos2d::CCNode* parent)
{
    initActor(animation, type, parent);
    setTicksPerFrame(5);
    return true;
}

void GBox1::hit() { setAction(kActionBreaking); }

bool GBox1::updateBox()
{
    if (dropItem == -1)
        return false;
    if (action == kActionBreaking && step == kBurstStep) {
        if (dropItem == 0) {
            // Nothing inside: the empty box goes on the next step.
            dropItem = -1;
        } else {
            // The item's action shows it lying there, queued again so it keeps playing.
            setAction(dropItem);
            setNextAction(dropItem);
        }
    }
    return true;
}
