/*
 * Tests CCMenu and CCMenuItemSprite: where a new menu sits, its touch priority, hit testing, how
 * the highlight follows a moving touch, which callback fires, and which image an item shows in
 * each state. Screen is the layer that owns the menus and receives their callbacks, logging "one"
 * or "two" from the sender's tag, and image makes plain sized nodes to stand as item images. The
 * fixture runs a scene holding the screen before each test. newTouch gives every touch a second
 * point that is the same place in the 960 x 640 frame with rows counted from the top, and the
 * touches are kept in a vector so they outlive the dispatcher calls.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CoreTestNodes.h"
#include "EngineFixture.h"

using namespace cocos2d;
using coretest::Log;

namespace {
// The owner of the menus: records which item each callback received.
class Screen final : public CCLayer {
public:
    static Screen* make(Log* log)
    {
        Screen* s = new Screen();
        s->init();
        s->autorelease();
        s->m_log = log;
        return s;
    }
    // Tag 1 logs "one"; any other tag logs "two".
    void pressed(CCObject* sender) { m_log->push_back(static_cast<CCNode*>(sender)->getTag() == 1 ? "one" : "two"); }
    void pressedAndLeave(CCObject* sender)
    {
        pressed(sender);
        // What a screen does when it leaves: drop every child, menu included.
        removeAllChildrenWithCleanup(true);
        // This removes the menu while that menu is still handling the touch that called it.
        unscheduleAllSelectors();
    }

private:
    Log* m_log = nullptr;
};

CCNode* image(float w, float h)
{
    CCNode* node = CCNode::create();
    node->setContentSize(CCSize(w, h));
    return node;
}
} // namespace

class CCMenuTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        CCScene* scene = CCScene::create();
        screen = Screen::make(&log);
        scene->addChild(screen);
        CCDirector::sharedDirector()->runWithScene(scene);
    }
    // A menu with two 40 x 20 items centred at world (100, 100) (tag 1) and (300, 100) (tag 2).
    CCMenu* addMenu(SEL_MenuHandler handler = menu_selector(Screen::pressed))
    {
        // one has normal, selected and disabled images, and two has no selected image.
        one = CCMenuItemSprite::create(image(40, 20), image(40, 20), image(40, 20), screen, handler);
        two = CCMenuItemSprite::create(image(40, 20), nullptr, screen, handler);
        one->setTag(1);
        two->setTag(2);
        // A new menu sits at (240, 160), so these offsets put the item centres at (100, 100) and
        // (300, 100).
        one->setPosition(CCPoint(-140, -60));
        two->setPosition(CCPoint(60, -60));
        CCMenu* menu = CCMenu::create(one, two, nullptr);
        screen->addChild(menu);
        return menu;
    }
    CCTouch* newTouch(float x, float y, int id = 0)
    {
        touches.push_back(std::make_unique<CCTouch>());
        // The second point doubles the design point and flips y, so (100, 100) becomes (200, 440).
        touches.back()->setTouchInfo(id, CCPoint(x, y), CCPoint(x * 2, 640 - y * 2));
        return touches.back().get();
    }
    void moveTouch(CCTouch* t, float x, float y)
    {
        t->setTouchInfo(t->getID(), CCPoint(x, y), CCPoint(x * 2, 640 - y * 2));
        dispatcher()->touchesMoved({t});
    }
    void tap(float x, float y)
    {
        CCTouch* t = newTouch(x, y);
        dispatcher()->touchesBegan({t});
        dispatcher()->touchesEnded({t});
    }
    CCTouchDispatcher* dispatcher() { return CCDirector::sharedDirector()->getTouchDispatcher(); }

    Screen* screen = nullptr;
    CCMenuItemSprite* one = nullptr;
    CCMenuItemSprite* two = nullptr;
    std::vector<std::unique_ptr<CCTouch>> touches;
    Log log;
};

TEST_F(CCMenuTest, NewMenuIsCentredAndTakesTouchesAtMenuPriority)
{
    CCMenu* menu = addMenu();
    EXPECT_EQ(CCPoint(240, 160), menu->getPosition());
    EXPECT_EQ(CCSize(480, 320), menu->getContentSize());
    EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(kCCMenuHandlerPriority, menu->getTouchPriority());
    EXPECT_TRUE(dispatcher()->isDelegateRegistered(menu));
    EXPECT_EQ(CCSize(40, 20), one->getContentSize());
    EXPECT_TRUE(one->isCascadeOpacityEnabled());
}

TEST_F(CCMenuTest, TapActivatesOnlyTheItemUnderIt)
{
    addMenu();
    // one spans x 80 to 120 and y 90 to 110, and two spans x 280 to 320: (310, 95) hits two, (200,
    // 100) falls between them, and (120, 110) is one's corner.
    tap(100, 100);
    tap(310, 95);
    tap(200, 100);
    tap(120, 110); // the corner counts
    EXPECT_EQ((Log{"one", "two", "one"}), log);
}

TEST_F(CCMenuTest, MovingBetweenItemsMovesTheHighlightAndEndsOnTheLastOne)
{
    addMenu();
    CCTouch* t = newTouch(100, 100);
    dispatcher()->touchesBegan({t});
    EXPECT_TRUE(one->isSelected());
    moveTouch(t, 300, 100);
    EXPECT_FALSE(one->isSelected());
    EXPECT_TRUE(two->isSelected());
    // Moving off every item clears the highlight, so ending the touch there activates nothing.
    moveTouch(t, 200, 200);
    EXPECT_FALSE(two->isSelected());
    dispatcher()->touchesEnded({t});
    EXPECT_TRUE(log.empty()) << "a touch that ends off every item activates nothing";

    // A second id keeps this touch apart from the one that has just ended.
    CCTouch* u = newTouch(100, 100, 1);
    dispatcher()->touchesBegan({u});
    moveTouch(u, 300, 100);
    dispatcher()->touchesEnded({u});
    EXPECT_EQ((Log{"two"}), log);
    EXPECT_FALSE(two->isSelected());
}

TEST_F(CCMenuTest, HiddenDisabledOrCancelledMenusActivateNothing)
{
    struct Case {
        const char* what;
        std::function<void(CCMenu*)> setUp;
    };
    const Case cases[] = {
        {"disabled item", [this](CCMenu*) { one->setEnabled(false); }},
        {"hidden item", [this](CCMenu*) { one->setVisible(false); }},
        {"hidden menu", [](CCMenu* m) { m->setVisible(false); }},
        {"hidden ancestor", [this](CCMenu*) { screen->setVisible(false); }},
        {"disabled menu", [](CCMenu* m) { m->setEnabled(false); }},
    };
    // Each case starts from a fresh menu with the screen visible again, so one case's setting
    // cannot leak into the next.
    for (const Case& c : cases) {
        log.clear();
        screen->removeAllChildrenWithCleanup(true);
        screen->setVisible(true);
        CCMenu* menu = addMenu();
        c.setUp(menu);
        tap(100, 100);
        EXPECT_TRUE(log.empty()) << c.what;
    }

    log.clear();
    screen->removeAllChildrenWithCleanup(true);
    addMenu();
    CCTouch* t = newTouch(100, 100);
    dispatcher()->touchesBegan({t});
    // Cancelling clears the highlight and activates nothing.
    dispatcher()->touchesCancelled({t});
    EXPECT_FALSE(one->isSelected());
    EXPECT_TRUE(log.empty()) << "cancelled";
}

TEST_F(CCMenuTest, CallbackThatRemovesItsMenuIsSafe)
{
    CCMenu* menu = addMenu(menu_selector(Screen::pressedAndLeave));
    tap(100, 100);
    EXPECT_EQ((Log{"one"}), log);
    EXPECT_EQ(0u, screen->getChildrenCount());
    EXPECT_FALSE(dispatcher()->isDelegateRegistered(menu));
    // After a frame the removed menu stays unregistered, so a second tap on the same place adds no
    // entry.
    stepFrames(1);
    tap(100, 100);
    EXPECT_EQ(1u, log.size());
}

TEST_F(CCMenuTest, OverlappingMenusOfEqualPriorityGoToTheOneAddedLast)
{
    addMenu();
    CCMenuItemSprite* first = one;
    // The second menu covers the same places; retagging the first menu's item lets the log tell
    // which menu answered, and "one" means the newer menu.
    addMenu();
    first->setTag(2); // so a press of the older menu would read "two"
    tap(100, 100);
    EXPECT_EQ((Log{"one"}), log);
}

namespace {
struct ImageCase {
    const char* what;
    bool withSelected, withDisabled, enabled, selected;
    bool normalShown, selectedShown, disabledShown;
};
} // namespace

TEST_F(CCMenuTest, ItemSpriteShowsTheImageOfItsState)
{
    // The fields are withSelected, withDisabled, enabled and selected, then whether the normal,
    // selected and disabled images are shown; a missing selected or disabled image leaves the
    // normal one showing.
    const ImageCase cases[] = {
        {"normal", true, true, true, false, true, false, false},
        {"selected", true, true, true, true, false, true, false},
        {"selected without image", false, true, true, true, true, false, false},
        {"disabled", true, true, false, false, false, false, true},
        {"disabled without image", true, false, false, false, true, false, false},
    };
    for (const ImageCase& c : cases) {
        CCNode* normal = image(30, 10);
        CCNode* selectedImage = c.withSelected ? image(30, 10) : nullptr;
        CCNode* disabledImage = c.withDisabled ? image(30, 10) : nullptr;
        CCMenuItemSprite* item = CCMenuItemSprite::create(normal, selectedImage, disabledImage);
        item->setEnabled(c.enabled);
        if (c.selected)
            item->selected();
        EXPECT_EQ(c.normalShown, normal->isVisible()) << c.what;
        if (selectedImage) {
            EXPECT_EQ(c.selectedShown, selectedImage->isVisible()) << c.what;
        }
        if (disabledImage) {
            EXPECT_EQ(c.disabledShown, disabledImage->isVisible()) << c.what;
        }
        // Every image is anchored at zero and parented to its item.
        EXPECT_EQ(CCPointZero, normal->getAnchorPoint()) << c.what;
        EXPECT_EQ(item, normal->getParent()) << c.what;
    }
}

TEST_F(CCMenuTest, AlignItemsVerticallyStacksThemAroundTheCentre)
{
    addMenu();
    // Two 20-high items with 10 padding span 50, so their centres sit at +15 and -15 about the
    // menu.
    static_cast<CCMenu*>(one->getParent())->alignItemsVerticallyWithPadding(10);
    EXPECT_EQ(CCPoint(0, 15), one->getPosition());
    EXPECT_EQ(CCPoint(0, -15), two->getPosition());
}

TEST_F(CCMenuTest, TouchEndActivatesTheItemTrackedThroughTheLastMove)
{
    addMenu();
    struct Case {
        const char* what;
        CCPoint end;
    };
    // The end carries a position no move reported; the item tracked so far is the one pressed.
    const Case cases[] = {
        {"lifted on the item", CCPoint(105, 102)},
        {"lifted off every item", CCPoint(200, 200)},
        {"lifted on the other item", CCPoint(300, 100)},
    };
    int id = 0;
    for (const Case& c : cases) {
        log.clear();
        CCTouch* t = newTouch(100, 100, id++);
        dispatcher()->touchesBegan({t});
        // The end moves the touch with no move event, so the item pressed at the start is the one
        // activated in every case.
        t->setTouchInfo(t->getID(), c.end, CCPoint(c.end.x * 2, 640 - c.end.y * 2));
        dispatcher()->touchesEnded({t});
        EXPECT_EQ(Log{"one"}, log) << c.what;
        EXPECT_FALSE(one->isSelected()) << c.what;
        EXPECT_FALSE(two->isSelected()) << c.what;
    }
}

TEST_F(CCMenuTest, TapOnAButtonThatSlidesAwayUnderAStillFingerIsNotLost)
{
    CCMenu* menu = addMenu();
    CCTouch* t = newTouch(100, 100);
    dispatcher()->touchesBegan({t});
    // An entrance action carries the menu away while the finger rests.
    menu->setPosition(menu->getPosition() + CCPoint(0, 80));
    dispatcher()->touchesEnded({t});
    EXPECT_EQ(Log{"one"}, log);
}

TEST_F(CCMenuTest, ItemDisabledDuringTheTouchIsNotActivated)
{
    addMenu();
    CCTouch* t = newTouch(100, 100);
    dispatcher()->touchesBegan({t});
    // Disabling the item mid-touch stops its activation and clears its highlight.
    one->setEnabled(false);
    dispatcher()->touchesEnded({t});
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(one->isSelected());
}

TEST_F(CCMenuTest, ScaledItemIsHitOverItsScaledSize)
{
    addMenu();
    one->setScale(1.6f); // stored as 0.8 on this phone layout: 32 x 16 points around (100, 100)
    struct Case {
        CCPoint at;
        bool hits;
    };
    // The scaled item spans x 84 to 116 and y 92 to 108, so (118, 100) and (100, 109) miss it
    // while the first two points hit.
    const Case cases[] = {
        {CCPoint(115, 107), true},
        {CCPoint(85, 93), true},
        {CCPoint(118, 100), false}, // inside the unscaled 40 x 20 item, outside the scaled one
        {CCPoint(100, 109), false},
    };
    for (const Case& c : cases) {
        log.clear();
        tap(c.at.x, c.at.y);
        EXPECT_EQ(c.hits, !log.empty()) << c.at.x << "," << c.at.y;
    }
}
