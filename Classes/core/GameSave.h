#pragma once
#include "CCUserDefault.h"

// Saved progress and settings: level and sub-level open and passed marks, the roster's record
// values, the two mute switches and the rated flag. Every call reads or writes the key-value store
// at once and keeps nothing in memory.
namespace GameSave {

// The marks one event sets together (a victory opens the next sub-level and passes this one) are
// made inside one Batch, so they reach the disk in one write: all of them or none.
using Batch = cocos2d::CCUserDefault::Batch;

void openLevel(int level);
bool isLevelOpen(int level);
void openSubLevel(int level, int subLevel);
bool isSubLevelOpen(int level, int subLevel);
void passSubLevel(int level, int subLevel);
bool isSubLevelPassed(int level, int subLevel);
// Nothing in the game writes these; they read 0 unless a store brings them.
int getTopRecord(int a, int b);

// True when sound effects are muted.
bool isSoundMuted();
void toggleSound();
// True when music is muted.
bool isMusicMuted();
void toggleMusic();

// Whether the player has used a rate-for-reward button; once set it is never offered again.
bool isRated();
void setRated();

// From now on a save that cannot reach the disk shows the save-failure notice (ScreenKit's
// showSaveFailedNotice) on the screen the player is on (the one being changed to, during a
// change), one notice at a time.
void reportFailedSaves();

} // namespace GameSave
