#include "RateReward.h"

#include "GameSave.h"
#include "PlayerInfo.h"
#include "StorePage.h"

void RateReward::give()
{
    {
        // The flag alone on disk would hide the button for good while the ingots it paid were
        // still only in memory: both go in one write.
        GameSave::Batch batch;
        GameSave::setRated();
        PlayerInfo* player = PlayerInfo::getInstance();
        player->addDiamond(kIngots);
        player->save();
    }
    openStorePage();
}
