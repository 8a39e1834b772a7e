#include "RateReward.h"

#include "GameSave.h"
#include "PlayerInfo.h"
#include "StorePage.h"

void RateReward::give()
{
    GameSave::setRated();
    PlayerInfo::getInstance()->addDiamond(kIngots);
    openStorePage();
}
