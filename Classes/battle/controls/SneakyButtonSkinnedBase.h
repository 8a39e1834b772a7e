#pragma once
#include "cocos2d.h"

class SneakyButton;

// The look of an on-screen button: holds its idle, activated and pressed sprites and the button
// node, and shows the sprite that matches the button's state every frame.
class SneakyButtonSkinnedBase final : public cocos2d::CCLayer {
public:
    SneakyButtonSkinnedBase() = default;
    ~SneakyButtonSkinnedBase() override;
    CREATE_FUNC(SneakyButtonSkinnedBase);
    bool init() override;

    virtual cocos2d::CCSprite* getIdleSprite() const { return idleSprite; }
    virtual cocos2d::CCSprite* getActivatedSprite() const { return activatedSprite; }
    // No disabled look is ever set.
    virtual cocos2d::CCSprite* getDisabledSprite() const { return nullptr; }
    virtual cocos2d::CCSprite* getPressedSprite() const { return pressedSprite; }
    virtual SneakyButton* getButton() const { return button; }

    // Each setter replaces (and lets go of) the previous node of its kind.
    void setIdleSprite(cocos2d::CCSprite* sprite);
    void setActivatedSprite(cocos2d::CCSprite* sprite);
    void setPressedSprite(cocos2d::CCSprite* sprite);
    // Sizes the button's touch circle from the idle sprite when there is one.
    void setButton(SneakyButton* newButton);

    // Per-frame: shows the sprite of the button's state.
    void refreshSkin(float dt);

private:
    // The skin and its idle sprite take the given sprite's content size.
    void sizeFrom(cocos2d::CCSprite* sprite);

    cocos2d::CCSprite* idleSprite = nullptr;
    cocos2d::CCSprite* activatedSprite = nullptr;
    cocos2d::CCSprite* pressedSprite = nullptr;
    SneakyButton* button = nullptr;
};
