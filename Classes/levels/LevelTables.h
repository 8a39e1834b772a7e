#pragma once
#include "LevelTypes.h"

// The compiled-in content, one definition per level file (Level1Data.cpp ... Level7Data.cpp).
// Read it through LevelRecords, which also answers for levels that do not exist.
extern const LevelDef kLevel1Def;
extern const LevelDef kLevel2Def;
extern const LevelDef kLevel3Def;
extern const LevelDef kLevel4Def;
extern const LevelDef kLevel5Def;
extern const LevelDef kLevel6Def;
extern const LevelDef kLevel7Def;
