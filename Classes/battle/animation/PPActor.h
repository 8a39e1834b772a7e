#pragma once
#include "cocos2d.h"

class PPAnimation;

// The base of every animated battle actor: binds it to its type's shared animation, advances
// action, step and frame tick by tick, keeps the current frame's boxes for the hit tests, moves it
// by its velocity, orders its display node by depth, draws it and shows the red hurt tint.
class PPActor : public cocos2d::CCObject {
public:
    PPActor() = default;
    ~PPActor() override;
    // The engine's scheduler update is not the actor's; keep it visible beside update().
    using cocos2d::CCObject::update;

    void initActor(PPAnimation* animation, int type, cocos2d::CCNode* parent);
    // A new actor of class T bound by its init (animation, type, parent) and autoreleased; null when
    // init fails. The create() of each kind of actor.
    template <class T>
    static T* createBound(PPAnimation* animation, int type, cocos2d::CCNode* parent)
    {
        T* actor = new T();
        if (!actor->init(animation, type, parent)) {
            delete actor;
            return nullptr;
        }
        actor->autorelease();
        return actor;
    }
    void setTicksPerFrame(int n);
    void setAction(int a);
    void setNextAction(int a);
    void setReturnAction(int a);
    void restartAction();
    bool isActionFinished() const { return finished; }
    void clearFrameBoxes();
    void loadFrameBoxes(int frameIndex);
    void setPosition(float px, float py);
    void setFlipX(bool facingLeft);
    // Tablets scale by the background scale (window height / 640) as well.
    void setScale(float s);
    void startHurtFlash();
    // Hidden until the next update.
    void hide();
    // One tick: tint countdown, visibility, depth order, drawing, frame step, queued actions.
    void update();
    // Moves by the velocity and advances one tick; the frame now current.
    int nextFrame();
    void runQueuedAction();

    cocos2d::CCNode* parent = nullptr;
    cocos2d::CCArray* spritePool = nullptr;
    cocos2d::CCLayer* container = nullptr;
    int type = 0;
    PPAnimation* animation = nullptr;
    int action = 0;
    int step = 0;
    int frame = 0;
    int tick = 0;
    int ticksPerFrame = 0;
    bool finished = false;
    int returnAction = 0;
    int nextAction = 0;
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float scale = 0.0f;
    bool flipX = false;
    int opacity = 0;
    int hurtTicks = 0;
    // Copies of the current frame's box lists (CCString, four per box); owned.
    cocos2d::CCArray* bodyBoxes = nullptr;
    int bodyBoxCount = 0;
    cocos2d::CCArray* attackBoxes = nullptr;
    int attackBoxCount = 0;

    // Ticks each animation frame of the battle's actors lasts.
    static constexpr int kTicksPerFrame = 5;
    // Opacity of the shadows under the heroes and enemies.
    static constexpr int kShadowOpacity = 80;
    // Ticks the hurt tint lasts.
    static constexpr int kHurtFlashTicks = 30;
};
