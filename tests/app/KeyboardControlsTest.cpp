/*
 * Drives the game's controls from a keyboard and checks the result on the on-screen stick, the
 * buttons and the hero. Each fixture attaches a retained KeyboardControls to the shared GL view,
 * and the tests feed key presses through that view's handleKeyDown and handleKeyUp. The stick and
 * buttons then move as if touched, and stepping frames lets the hero act on them.
 * KeyboardControlsTest puts an InputLayer over a loaded sub-level. KeyboardBattleTest starts a
 * whole battle through the scene manager, and also covers pausing and the log it leaves.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <cmath>
#include <cstdlib>
#include <string>

#include "ActorCatalog.h"
#include "Battlefield.h"
#include "CCTime.h"
#include "GameStartFixture.h"
#include "GPlayer.h"
#include "GameLayer.h"
#include "InputLayer.h"
#include "KeyboardControls.h"
#include "PlayerInfo.h"
#include "SneakyButton.h"
#include "SneakyJoystick.h"

using namespace cocos2d;

namespace {

// Records which stand-in pause button was tapped.
class PauseTarget final : public CCNode {
public:
    // Each handler appends its own word, so the log string shows both which buttons were tapped
    // and in what order.
    void pausePressed(CCObject*) { log += "pause;"; }
    void resumePressed(CCObject*) { log += "resume;"; }
    std::string log;
};

// A level-1 battlefield with the main hero on the controls layer, and the keyboard attached to
// the view as the desktop shell attaches it.
class KeyboardControlsTest : public Battlefield {
protected:
    // Order matters here: the hero has to exist before addControls hands it to the layer, and the
    // keyboard is attached last. The two frames then let the controls settle before any test
    // presses a key.
    void SetUp() override
    {
        Battlefield::SetUp();
        PlayerInfo::resetForTests();
        loadSubLevel(1, 1);
        hero = addHero(1, 150.0f, 80.0f);
        input = addControls();
        keys = KeyboardControls::create();
        keys->retain();
        keys->attach(CCEGLView::sharedOpenGLView());
        step(2);
    }
    void TearDown() override
    {
        // The keyboard is detached before the battlefield goes, so later key events on the shared
        // view reach nothing from this test.
        keys->detach();
        keys->release();
        PlayerInfo::resetForTests();
        Battlefield::TearDown();
    }
    InputLayer* addControls()
    {
        InputLayer* layer = InputLayer::create();
        layer->setupControls();
        layer->setPlayer(hero);
        // The layer goes into the game under the input tag, at z 3000.
        game->addChild(layer, 3000, GameLayer::kTagInput);
        return layer;
    }
    void keyDown(CCKeyCode key) { CCEGLView::sharedOpenGLView()->handleKeyDown(key); }
    void keyUp(CCKeyCode key) { CCEGLView::sharedOpenGLView()->handleKeyUp(key); }
    CCPoint velocity() const { return input->joystick->getVelocity(); }

    GPlayer* hero = nullptr;
    InputLayer* input = nullptr;
    KeyboardControls* keys = nullptr;
};

CCKeyCode letter(char c) { return ccKeyForLetter(c); }

} // namespace

TEST_F(KeyboardControlsTest, MovementKeysHoldTheStickOnItsRimInTheirDirection)
{
    // The value is about 0.7071, so a two-key diagonal such as (-0.7071, 0.7071) has length 1 and
    // sits on the rim, just as a single key's (1, 0) does.
    const float d = static_cast<float>(std::sqrt(0.5));
    struct Case {
        std::vector<CCKeyCode> held;
        float vx, vy;
        const char* what;
    };
    const Case cases[] = {
        {{kCCKeyRight}, 1, 0, "right arrow"},
        {{letter('d')}, 1, 0, "D"},
        {{kCCKeyDown}, 0, -1, "down arrow"},
        {{letter('w')}, 0, 1, "W"},
        {{kCCKeyUp, kCCKeyLeft}, -d, d, "up and left: the diagonal"},
        {{letter('s'), letter('a')}, -d, -d, "S and A"},
        {{kCCKeyLeft, kCCKeyRight}, 0, 0, "left and right cancel out"},
        {{kCCKeyLeft, letter('d'), kCCKeyUp}, 0, 1, "left and D cancel, up stays"},
    };
    // Each case presses all of its keys, reads the stick and releases them again, so every case
    // starts from a centred stick.
    for (const Case& c : cases) {
        for (CCKeyCode k : c.held)
            keyDown(k);
        EXPECT_NEAR(c.vx, velocity().x, 1e-4) << c.what;
        EXPECT_NEAR(c.vy, velocity().y, 1e-4) << c.what;
        for (CCKeyCode k : c.held)
            keyUp(k);
        EXPECT_EQ(CCPointZero, velocity()) << c.what << ": released, the stick springs back";
    }
    // The thumb shows it too.
    keyDown(kCCKeyRight);
    // The knob offset is checked only after a frame, so the thumb's drawn position follows a frame
    // later than the velocity.
    step(1);
    EXPECT_GT(input->joystick->getKnobOffset().x, 0.0f);
    keyUp(kCCKeyRight);
}

TEST_F(KeyboardControlsTest, ButtonKeysHoldTheirButtons)
{
    struct Case {
        CCKeyCode key;
        SneakyButton* button;
        const char* what;
    };
    const Case cases[] = {
        {letter('j'), input->attackButton, "J attacks"},    {letter('k'), input->jumpButton, "K jumps"},
        {kCCKeySpace, input->jumpButton, "Space jumps"},    {letter('u'), input->skill1Button, "U is skill 1"},
        {letter('i'), input->skill2Button, "I is skill 2"}, {letter('o'), input->skill3Button, "O is skill 3"},
    };
    input->setPlayer(nullptr); // only the buttons here
    for (const Case& c : cases) {
        keyDown(c.key);
        EXPECT_TRUE(c.button->isActive()) << c.what;
        keyUp(c.key);
        // Key-up clears only a holdable button at once. A momentary one stays active until later
        // frames end its pulse.
        if (c.button->isHoldable()) {
            EXPECT_FALSE(c.button->isActive()) << c.what;
        }
        step(2); // a momentary button's pulse ends
        EXPECT_FALSE(c.button->isActive()) << c.what;
    }
    // Two keys on one button: it stays held until both are up.
    keyDown(letter('k'));
    keyDown(kCCKeySpace);
    keyUp(letter('k'));
    EXPECT_TRUE(input->jumpButton->isActive());
    keyUp(kCCKeySpace);
    EXPECT_FALSE(input->jumpButton->isActive());
}

TEST_F(KeyboardControlsTest, KeysPlayTheHero)
{
    keyDown(kCCKeyRight);
    step(2);
    EXPECT_EQ(HeroAction::Walk, hero->action);
    EXPECT_GT(hero->x, 150.0f);
    keyUp(kCCKeyRight);
    step(1);
    EXPECT_EQ(HeroAction::Stand, hero->action);

    keyDown(letter('j'));
    step(1);
    EXPECT_EQ(HeroAction::Attack, hero->action);
    keyUp(letter('j'));
    // The loop waits up to 300 frames for the attack to finish, so that the jump starts from
    // Stand.
    for (int t = 0; t < 300 && hero->action != HeroAction::Stand; ++t)
        step(1);

    keyDown(kCCKeySpace);
    step(1);
    EXPECT_EQ(HeroAction::Jump, hero->action);
    keyUp(kCCKeySpace);
    for (int t = 0; t < 300 && hero->action != HeroAction::Stand; ++t)
        step(1);

    // A skill by key starts its cool-down like a tap: the button greys out under its overlay.
    keyDown(letter('o'));
    keyUp(letter('o'));
    step(1);
    EXPECT_EQ(HeroAction::Skill3, hero->action);
    EXPECT_FALSE(input->skill3Button->isEnabled());
    step(1);
    EXPECT_GT(input->skill3Overlay->getPercentage(), 99.0f);
}

TEST_F(KeyboardControlsTest, MouseStaysAFingerOfItsOwn)
{
    input->setPlayer(nullptr);
    CCPoint stick;
    float r = 0;
    // This finds the joystick's centre and its radius r on screen.
    ASSERT_TRUE(input->controlArea(InputLayer::kControlJoystick, stick, r));
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    // The mouse holds touch 0, and the test then shows that the keyboard's own presses leave it
    // alone.
    view->injectTouchBegan(0, stick); // the mouse is touch 0
    // Dragging exactly one radius to the left puts the stick on its rim, which gives the velocity
    // x of -1 checked below.
    view->injectTouchMoved(0, CCPoint(stick.x - r, stick.y));
    keyDown(letter('j'));
    EXPECT_TRUE(input->attackButton->isActive());
    EXPECT_FLOAT_EQ(-1.0f, velocity().x);
    keyUp(letter('j'));
    EXPECT_FALSE(input->attackButton->isActive());
    EXPECT_FLOAT_EQ(-1.0f, velocity().x) << "the key's release leaves the mouse's stick alone";
    view->injectTouchEnded(0, stick);
}

TEST_F(KeyboardControlsTest, KeysPressNothingOutsideABattleAndCatchUpWhenOneBegins)
{
    // Sees every touch first and lets it pass.
    struct Watcher final : CCTargetedTouchDelegate {
        bool ccTouchBegan(CCTouch*, CCEvent*) override
        {
            ++began;
            return false;
        }
        int began = 0;
    } watcher;
    // Priority -1000 puts the watcher ahead of the other delegates, and passing false for
    // swallowing lets every touch go on to them.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(&watcher, -1000, false);
    // With the controls layer gone, the held J and Left have nothing to press.
    input->removeFromParentAndCleanup(true);
    input = nullptr;
    keyDown(letter('j'));
    keyDown(kCCKeyLeft);
    step(1);
    // Zero touches began while the controls were missing.
    EXPECT_EQ(0, watcher.began);
    keyUp(kCCKeyLeft);
    // Left was released before the controls came back, and J is still held. So the next frame
    // presses only the attack button, which makes the began count 1.
    input = addControls();
    step(1); // the keyboard follows the new controls at the next frame
    EXPECT_TRUE(input->attackButton->isActive());
    EXPECT_EQ(1, watcher.began);
    keyUp(letter('j'));
    EXPECT_FALSE(input->attackButton->isActive());
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(&watcher);
}

TEST_F(KeyboardControlsTest, EscapeTapsThePauseOrResumeButtonOnScreen)
{
    PauseTarget* target = new PauseTarget();
    target->autorelease();
    game->addChild(target);
    // Each call builds a 40 by 30 menu item at (538, 300) whose handler is on the target. It goes
    // into the game under the given tag at z 6000, shown or hidden as asked.
    auto addButton = [&](int tag, SEL_MenuHandler handler, bool visible) {
        CCNode* normal = CCNode::create();
        normal->setContentSize(CCSize(40, 30));
        CCNode* selected = CCNode::create();
        selected->setContentSize(CCSize(40, 30));
        CCMenuItemSprite* item = CCMenuItemSprite::create(normal, selected, target, handler);
        CCMenu* menu = CCMenu::create(item, nullptr);
        menu->setPosition(CCPoint(538, 300));
        menu->setVisible(visible);
        game->addChild(menu, 6000, tag);
        return menu;
    };
    CCMenu* pause = addButton(GameLayer::kTagPauseButton, menu_selector(PauseTarget::pausePressed), true);
    CCMenu* resume = addButton(GameLayer::kTagResumeButton, menu_selector(PauseTarget::resumePressed), false);
    keyDown(kCCKeyEscape);
    keyUp(kCCKeyEscape);
    EXPECT_EQ("pause;", target->log);
    pause->setVisible(false);
    resume->setVisible(true);
    keyDown(kCCKeyEscape);
    keyUp(kCCKeyEscape);
    EXPECT_EQ("pause;resume;", target->log);
    resume->setVisible(false); // neither on screen (a panel is up): nothing is tapped
    keyDown(kCCKeyEscape);
    EXPECT_EQ("pause;resume;", target->log);
}

TEST_F(KeyboardControlsTest, KeyPushedIntoTheWindowMovesTheHero)
{
    // The last argument 0 keeps any video driver already set in the environment. Otherwise the
    // dummy driver lets the window open without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    // The 1136 by 640 window shows the 568 by 320 design area at twice its size.
    ASSERT_TRUE(view->initWindowed("Five Tigers keys", 1136, 640));
    view->setDesignResolutionSize(568, 320, kResolutionExactFit);
    SDL_PumpEvents();
    // Emptying the queue leaves the pushed key as the only event that pollEvents sees.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_d;
    SDL_PushEvent(&e);
    ASSERT_TRUE(view->pollEvents());
    step(2);
    EXPECT_EQ(HeroAction::Walk, hero->action);
    EXPECT_GT(hero->x, 150.0f);
    // The same event is pushed again as a key-up for the same key.
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    view->pollEvents();
    step(1);
    EXPECT_EQ(HeroAction::Stand, hero->action);
}

namespace {

// A real battle from the scene manager, as the hero choice starts it, with the keyboard attached
// as the desktop shell attaches it.
class KeyboardBattleTest : public GameStartFixture {
protected:
    void SetUp() override
    {
        GameStartFixture::SetUp();
        GameLayer::resetAnimationCacheForTests();
        PlayerInfo::resetForTests();
        CCTime::setFakeTime(1000000);
        resetScreenMetricsForTests();
        useFrame(1136, 640, 568, 320);
        srand(7);
        SceneManager* manager = SceneManager::getInstance();
        // This starts the scene for battle 1, 1, 1, 0, as the hero choice would. The battle's
        // GameLayer is then read back from the manager.
        CCDirector::sharedDirector()->runWithScene(manager->getGameScene(1, 1, 1, 0));
        game = SceneManagerTestAccess::gameLayer(manager);
        keys = KeyboardControls::create();
        keys->retain();
        keys->attach(CCEGLView::sharedOpenGLView());
        stepFrames(2);
    }
    void TearDown() override
    {
        keys->detach();
        keys->release();
        SceneManager::resetForTests();
        GameLayer::resetAnimationCacheForTests();
        PlayerInfo::resetForTests();
        // Any log line that holds "cannot", "missing" or "failed" fails the test.
        for (const std::string& line : logLines)
            for (const char* bad : {"cannot", "missing", "failed"})
                EXPECT_EQ(line.find(bad), std::string::npos) << "unexpected log line: " << line;
        GameStartFixture::TearDown();
    }
    void tapKey(CCKeyCode key)
    {
        CCEGLView::sharedOpenGLView()->handleKeyDown(key);
        CCEGLView::sharedOpenGLView()->handleKeyUp(key);
    }
    // Steps until the hero is back on its feet (or the limit).
    void untilStanding()
    {
        for (int t = 0; t < 300 && game->world.hero->action != HeroAction::Stand; ++t) {
            // Hp is refilled each frame, so enemy hits cannot wear the hero down while the test
            // waits for Stand.
            game->world.hero->hp = game->world.hero->shownHp = game->world.hero->maxHp;
            stepFrames(1);
        }
    }

    GameLayer* game = nullptr;
    KeyboardControls* keys = nullptr;
};

} // namespace

TEST_F(KeyboardBattleTest, KeysMoveAttackJumpUseASkillAndPauseTheBattle)
{
    GPlayer* hero = game->world.hero;
    ASSERT_NE(nullptr, hero);
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    const float startX = hero->x;
    view->handleKeyDown(kCCKeyRight);
    stepFrames(3);
    EXPECT_EQ(HeroAction::Walk, hero->action);
    EXPECT_GT(hero->x, startX);
    view->handleKeyUp(kCCKeyRight);
    stepFrames(1);
    untilStanding();

    view->handleKeyDown(ccKeyForLetter('j'));
    stepFrames(1);
    EXPECT_EQ(HeroAction::Attack, hero->action);
    view->handleKeyUp(ccKeyForLetter('j'));
    untilStanding();

    view->handleKeyDown(ccKeyForLetter('k'));
    stepFrames(1);
    EXPECT_EQ(HeroAction::Jump, hero->action);
    view->handleKeyUp(ccKeyForLetter('k'));
    untilStanding();

    tapKey(ccKeyForLetter('u'));
    stepFrames(1);
    EXPECT_EQ(HeroAction::Skill1, hero->action);
    auto* input = dynamic_cast<InputLayer*>(game->getChildByTag(GameLayer::kTagInput));
    ASSERT_NE(nullptr, input);
    EXPECT_FALSE(input->skill1Button->isEnabled());

    // One Escape tap pauses the game and shows the resume button. A second tap resumes it and
    // brings back the pause button.
    tapKey(kCCKeyEscape);
    EXPECT_TRUE(game->paused);
    EXPECT_TRUE(game->getChildByTag(GameLayer::kTagResumeButton)->isVisible());
    tapKey(kCCKeyEscape);
    EXPECT_FALSE(game->paused);
    EXPECT_TRUE(game->getChildByTag(GameLayer::kTagPauseButton)->isVisible());
}

// Keys held while the pause panel is up: the stick stays centred and the hero where it stood; the
// battle resumed, the still-held key walks on.
TEST_F(KeyboardBattleTest, HeldKeysPressNothingWhileTheBattleIsPaused)
{
    GPlayer* hero = game->hero;
    ASSERT_NE(nullptr, hero);
    auto* input = dynamic_cast<InputLayer*>(game->getChildByTag(GameLayer::kTagInput));
    ASSERT_NE(nullptr, input);
    CCEGLView* view = CCEGLView::sharedOpenGLView();

    // Held before the pause, and after it.
    view->handleKeyDown(ccKeyForLetter('d'));
    stepFrames(2);
    // D stays held through the pause.
    tapKey(kCCKeyEscape);
    ASSERT_TRUE(game->paused);
    // J is pressed after the pause has begun, so only a press that arrives during a pause is being
    // tested.
    view->handleKeyDown(ccKeyForLetter('j'));
    stepFrames(1);
    const float x = hero->x;
    const auto action = hero->action;
    // After 120 paused frames the hero's x and action must be unchanged, the stick centred and
    // attack inactive.
    stepFrames(120);
    EXPECT_FLOAT_EQ(hero->x, x);
    EXPECT_EQ(hero->action, action);
    EXPECT_TRUE(input->joystick->getKnobOffset().equals(CCPointZero));
    EXPECT_TRUE(input->joystick->getVelocity().equals(CCPointZero));
    EXPECT_FALSE(input->attackButton->isActive());
    view->handleKeyUp(ccKeyForLetter('j'));

    tapKey(kCCKeyEscape);
    ASSERT_FALSE(game->paused);
    // D was never released, so the stick takes it up again once the game resumes, and five frames
    // move the hero right of x.
    stepFrames(5);
    EXPECT_GT(input->joystick->getVelocity().x, 0.0f);
    EXPECT_GT(hero->x, x);
    view->handleKeyUp(ccKeyForLetter('d'));
}
