/*
 * Keeps level progress, records and settings as separate entries in the shared CCUserDefault
 * store, under keys built from a printf pattern and the level numbers, such as "level3_2" for
 * sub-level 2 of level 3. A key never written reads as false or 0, so everything starts closed,
 * unpassed and unmuted. The toggles read the stored flag and write back its opposite.
 * reportFailedSaves installs a store-wide failure handler that places a notice on the screen the
 * player is on.
 */
#include "GameSave.h"

#include <cstdio>
#include <string>

#include "CCUserDefault.h"
#include "ScreenKit.h"
#include "cocos2d.h"

using namespace cocos2d;

namespace {

std::string key(const char* format, int a)
{
    // The longest key, "levelpass" with two ten-digit negative numbers, is 32 characters, so 48
    // bytes always hold it whole.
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

// The first toggle on a fresh store reads false and so writes true, muting sound.
void toggleSound() { store()->setBoolForKey("sound", !isSoundMuted()); }

bool isMusicMuted() { return store()->getBoolForKey("music", false); }

void toggleMusic() { store()->setBoolForKey("music", !isMusicMuted()); }

bool isRated() { return store()->getBoolForKey("rate", false); }

void setRated() { store()->setBoolForKey("rate", true); }

void reportFailedSaves()
{
    // The handler ignores both strings it is given; every failed save is treated alike.
    CCUserDefault::setSaveFailureHandler([](const std::string&, const std::string&) {
        // A save made just before a change of screen belongs on the screen coming in: the one
        // going out disappears with the notice.
        CCDirector* director = CCDirector::sharedDirector();
        CCScene* scene = director->getNextScene() ? director->getNextScene() : director->getRunningScene();
        // With no scene there is nowhere to show the notice; an existing child with kTagSaveFailed
        // means one is already showing, so the failure adds nothing.
        if (!scene || scene->getChildByTag(kTagSaveFailed))
            return;
        showSaveFailedNotice(scene);
    });
}

} // namespace GameSave
