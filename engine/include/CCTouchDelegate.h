#pragma once

namespace cocos2d {

class CCTouch;
class CCEvent;

// Receives touches one by one. ccTouchBegan returns true to claim the touch; the claimer alone
// then receives its moves, end or cancel.
class CCTouchDelegate {
public:
    virtual ~CCTouchDelegate() = default;
    virtual bool ccTouchBegan(CCTouch* touch, CCEvent* event)
    {
        (void)touch;
        (void)event;
        return false;
    }
    virtual void ccTouchMoved(CCTouch* touch, CCEvent* event)
    {
        (void)touch;
        (void)event;
    }
    virtual void ccTouchEnded(CCTouch* touch, CCEvent* event)
    {
        (void)touch;
        (void)event;
    }
    virtual void ccTouchCancelled(CCTouch* touch, CCEvent* event)
    {
        (void)touch;
        (void)event;
    }
};

class CCTargetedTouchDelegate : public CCTouchDelegate {};

} // namespace cocos2d
