#include "LaunchServices.h"

#include "ADCommon.h"
#include "Analytics.h"
#include "CCDirector.h"
#include "CCScene.h"
#include "GameSave.h"
#include "JewelNumber.h"
#include "PlatformServices.h"

using namespace cocos2d;

void runLaunchServices()
{
    // The desktop has no root view controller; the scene the engine was just told to run hosts
    // the ads instead (the engine switches to it at the first frame, so ask for the pending one).
    CCDirector* director = CCDirector::sharedDirector();
    CCNode* host = director->getRunningScene();
    if (!host)
        host = director->getNextScene();
    ADCommon::getInstance()->initAD(host);

    Analytics::startWithAppKey(Analytics::configuredAppKey());
    Analytics::updateOnlineConfig();
    connectPlatformServices();

    JewelNumber::initWall();
    JewelNumber::initNumber();

    // Only ever sets the marks, so a launch never closes what is already open.
    GameSave::Batch marks;
    GameSave::openLevel(1);
    GameSave::openSubLevel(1, 1);
}

void connectPlatformServices()
{
    PlatformServices::setBigADHandler([] { ADCommon::getInstance()->displayBigAD(); });
    PlatformServices::setSelfBigADHandler([] { ADCommon::getInstance()->displaySelfBigAD(); });
    PlatformServices::setOnlineParameterReader([](const char* key) { return Analytics::getConfigParams(key); });
    PlatformServices::setJewelNumberReloader([] { JewelNumber::initNumber(); });
}
