/*
 * Drives one animated actor tick by tick. initActor binds it to a shared PPAnimation and a parent
 * node, and gives it a fresh sprite pool and container layer. Each update counts down the hurt
 * tint, shows the container, reorders it by depth and has the animation draw the current frame.
 * nextFrame then moves the actor by its velocity and steps the animation, and when the action runs
 * out, runQueuedAction chooses what plays next. Each frame change copies that frame's body and
 * attack boxes into the actor's own arrays, together with their box counts.
 */
#include "PPActor.h"

#include "GameHelpers.h"
#include "PPAnimation.h"

using namespace cocos2d;

namespace {

const ccColor3B kHurtTint = {255, 100, 100};
// A frame's box lists hold four values (x, y, width, height) per box.
const unsigned kValuesPerBox = 4;
const int kOpaque = 255;

// Recolours only the sprites already in the pool. Sprites that drawFrame creates later keep the
// default white.
void tintPool(CCArray* pool, const ccColor3B& colour)
{
    if (!pool)
        return;
    for (CCObject* object : *pool)
        static_cast<CCSprite*>(object)->setColor(colour);
}

// Replaces the copy with the frame's list (the CCStrings are immutable, so sharing them is a copy).
int copyBoxes(CCArray* copy, CCArray* perFrame, int frameIndex)
{
    // Cleared first so that every early return leaves an empty list, which matches the returned
    // count of 0.
    copy->removeAllObjects();
    if (!perFrame || frameIndex < 0)
        return 0;
    CCArray* list = static_cast<CCArray*>(perFrame->objectAtIndex(static_cast<unsigned int>(frameIndex)));
    if (!list)
        return 0;
    copy->addObjectsFromArray(list);
    // Four values make one box, so a list of 8 strings gives 2 boxes. Integer division drops a
    // trailing partial box.
    return static_cast<int>(copy->count() / kValuesPerBox);
}

} // namespace

PPActor::~PPActor()
{
    // The container stays with its parent: the owner hid it and the layer takes it away later.
    CC_SAFE_RELEASE(spritePool);
    CC_SAFE_RELEASE(bodyBoxes);
    CC_SAFE_RELEASE(attackBoxes);
}

// The earlier pool and box arrays are released before they are replaced. Each new array is
// retained because create() returns it autoreleased.
void PPActor::initActor(PPAnimation* anim, int actorType, CCNode* parentNode)
{
    parent = parentNode;
    CC_SAFE_RELEASE(spritePool);
    spritePool = CCArray::create();
    spritePool->retain();
    // The actor does not retain the container; adding it to the parent is what holds it.
    container = CCLayer::create();
    if (parent)
        parent->addChild(container, 0);
    type = actorType;
    animation = anim;
    step = 0;
    frame = 0;
    tick = 0;
    ticksPerFrame = 1;
    // -1 means that nothing is queued for runQueuedAction.
    returnAction = -1;
    nextAction = -1;
    vx = vy = 0.0f;
    scale = 1.0f;
    opacity = kOpaque;
    hurtTicks = 0;
    CC_SAFE_RELEASE(bodyBoxes);
    CC_SAFE_RELEASE(attackBoxes);
    bodyBoxes = CCArray::create();
    bodyBoxes->retain();
    attackBoxes = CCArray::create();
    attackBoxes->retain();
    bodyBoxCount = attackBoxCount = 0;
}

void PPActor::setTicksPerFrame(int n) { ticksPerFrame = n; }

void PPActor::setAction(int a)
{
    // Setting the running action again does nothing: it neither restarts nor resets finished.
    // restartAction replays an action.
    if (a == action)
        return;
    finished = false;
    // A negative action stops the actor. Step and frame go to -1, so nextFrame reports it finished
    // and the animation draws nothing.
    if (a < 0) {
        action = step = frame = -1;
        clearFrameBoxes();
        return;
    }
    tick = 0;
    action = a;
    step = 0;
    frame = animation ? animation->getFrame(a, 0) : -1;
    loadFrameBoxes(frame);
}

void PPActor::setNextAction(int a) { nextAction = a; }

void PPActor::setReturnAction(int a) { returnAction = a; }

// Leaves tick and the loaded boxes as they are; the next nextFrame reloads the boxes.
void PPActor::restartAction()
{
    step = 0;
    frame = animation ? animation->getFrame(action, 0) : -1;
    finished = false;
}

void PPActor::clearFrameBoxes()
{
    // A list whose count says it is empty must not still hold the old frame's boxes.
    if (bodyBoxes)
        bodyBoxes->removeAllObjects();
    if (attackBoxes)
        attackBoxes->removeAllObjects();
    bodyBoxCount = attackBoxCount = 0;
}

void PPActor::loadFrameBoxes(int frameIndex)
{
    if (frameIndex < 0 || !animation || !bodyBoxes || !attackBoxes) {
        clearFrameBoxes();
        return;
    }
    bodyBoxCount = copyBoxes(bodyBoxes, animation->getBodyBoxes(), frameIndex);
    attackBoxCount = copyBoxes(attackBoxes, animation->getAttackBoxes(), frameIndex);
}

void PPActor::setPosition(float px, float py)
{
    x = px;
    y = py;
}

void PPActor::setFlipX(bool facingLeft) { flipX = facingLeft; }

void PPActor::setScale(float s) { scale = getScreenType() == 2 ? s * getBackgroundScaleY() : s; }

void PPActor::startHurtFlash()
{
    hurtTicks = kHurtFlashTicks;
    tintPool(spritePool, kHurtTint);
}

void PPActor::hide()
{
    if (container)
        container->setVisible(false);
}

void PPActor::update()
{
    if (hurtTicks > 0) {
        --hurtTicks;
        // The tint returns to white only when the count reaches zero. A new startHurtFlash during
        // a flash just restarts the count.
        if (hurtTicks == 0)
            tintPool(spritePool, ccWHITE);
    }
    if (container) {
        container->setVisible(true);
        // Lower on the screen is nearer the viewer, so it draws over what stands higher.
        if (parent && container->getParent() == parent)
            parent->reorderChild(container, static_cast<int>(static_cast<float>(getWinHeight()) - y));
        if (animation)
            animation->drawFrame(spritePool, container, x, y, frame, flipX, scale, opacity);
    }
    // Drawing comes before stepping, so the frame shown in this tick is the one the previous tick
    // chose.
    nextFrame();
    if (finished)
        runQueuedAction();
}

int PPActor::nextFrame()
{
    x += vx;
    y += vy;
    // A stopped actor still moves by its velocity, but it reports finished on every tick.
    if (step < 0 || frame < 0) {
        step = frame = -1;
        finished = true;
        return frame;
    }
    ++tick;
    // With ticksPerFrame 5, the step advances on every fifth call.
    if (tick >= ticksPerFrame) {
        tick = 0;
        ++step;
    }
    // Past the last entry the step is pulled back, so the last frame holds and finished is set.
    // update then runs the queued action.
    if (!animation || animation->isActionEnd(step, action)) {
        --step;
        finished = true;
    }
    frame = animation ? animation->getFrame(action, step) : -1;
    loadFrameBoxes(frame);
    return frame;
}

void PPActor::runQueuedAction()
{
    // A queued next action runs once and stores the current action as the one to return to, which
    // plays at the following finish. When nothing is queued, the action loops from step 0.
    if (nextAction != -1) {
        returnAction = action;
        setAction(nextAction);
        nextAction = -1;
    } else if (returnAction != -1) {
        setAction(returnAction);
        returnAction = -1;
    } else {
        restartAction();
    }
}
