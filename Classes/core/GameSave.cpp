#include "GameSave.h"

#include <cstdio>
#include <string>

#include "CCUserDefault.h"
#include "GameHelpers.h"
#include "cocos2d.h"

using namespace cocos2d;

namespace {

std::string key(const char* format, int a)
{
    char text[48];
    snprintf(text, sizeof text, format, a);
    return text;
}

std::string key(const char* format, int a, int b)
{
    char text[48];
    snprintf(text, sizeof text, format, a, b);
    return text;
}

CCUserDefault* store() { return CCUserDefault::sharedUserDefault(); }

// The save-failure notice lies in the strip under the battle's stick, as tall as that strip lets
// it (the phones' upgrade screen leaves it no taller either): its text size in points on the phones
// and on the tablet, and how long it stays; the plate's margin from the screen's edges and its
// padding around the text; the plate's opacity, dark enough for white text over the brightest art.
constexpr float kNoticeFontSize = 14.0f;
constexpr float kNoticeTabletFontSize = 20.0f;
constexpr float kNoticeSeconds = 3.0f;
constexpr float kNoticeMargin = 1.0f;
constexpr float kNoticePadX = 3.0f;
constexpr float kNoticePadY = 0.5f;
constexpr GLubyte kNoticePlateOpacity = 200;

} // namespace

namespace GameSave {

void openLevel(int level) { store()->setBoolForKey(key("level%d", level).c_str(), true); }

bool isLevelOpen(int level) { return store()->getBoolForKey(key("level%d", level).c_str(), false); }

void openSubLevel(int level, int subLevel) { store()->setBoolForKey(key("level%d_%d", level, subLevel).c_str(), true); }

bool isSubLevelOpen(int level, int subLevel)
{
    return store()->getBoolForKey(key("level%d_%d", level, subLevel).c_str(), false);
}

void passSubLevel(int level, int subLevel)
{
    store()->setBoolForKey(key("levelpass%d_%d", level, subLevel).c_str(), true);
}

bool isSubLevelPassed(int level, int subLevel)
{
    return store()->getBoolForKey(key("levelpass%d_%d", level, subLevel).c_str(), false);
}

int getTopRecord(int a, int b) { return store()->getIntegerForKey(key("top%d_%d", a, b).c_str(), 0); }

bool isSoundMuted() { return store()->getBoolForKey("sound", false); }

void toggleSound() { store()->setBoolForKey("sound", !isSoundMuted()); }

bool isMusicMuted() { return store()->getBoolForKey("music", false); }

void toggleMusic() { store()->setBoolForKey("music", !isMusicMuted()); }

bool isRated() { return store()->getBoolForKey("rate", false); }

void setRated() { store()->setBoolForKey("rate", true); }

const char* const kSaveFailedText = "存档失败，进度尚未保存";

CCLabelTTF* showSaveFailedNotice(CCNode* scene)
{
    const float fontSize = getScreenType() == 2 ? kNoticeTabletFontSize : kNoticeFontSize;
    CCLabelTTF* label = CCLabelTTF::create(kSaveFailedText, "Verdana-Bold", fontSize);
    const CCSize text = label->getContentSize();
    CCLayerColor* plate = CCLayerColor::create(ccc4(0, 0, 0, kNoticePlateOpacity), text.width + 2 * kNoticePadX,
                                               text.height + 2 * kNoticePadY);
    plate->setPosition(ccp(-kNoticePadX, -kNoticePadY));
    label->addChild(plate, -1);
    // It stays where it is: rising, it would cross the controls and texts above the corner.
    label->setAnchorPoint(CCPointZero);
    label->setPosition(ccp(kNoticeMargin + kNoticePadX, kNoticeMargin + kNoticePadY));
    label->runAction(CCSequence::create(CCDelayTime::create(kNoticeSeconds), CCRemoveSelf::create(), nullptr));
    scene->addChild(label, kZSaveFailed, kTagSaveFailed);
    return label;
}

void reportFailedSaves()
{
    CCUserDefault::setSaveFailureHandler([](const std::string&, const std::string&) {
        // A save made just before a change of screen belongs on the screen coming in: the one
        // going out disappears with the notice.
        CCDirector* director = CCDirector::sharedDirector();
        CCScene* scene = director->getNextScene() ? director->getNextScene() : director->getRunningScene();
        if (!scene || scene->getChildByTag(kTagSaveFailed))
            return;
        showSaveFailedNotice(scene);
    });
}

} // namespace GameSave
