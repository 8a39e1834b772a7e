/*
 * Every GPlayer method has an empty body here. Actions do nothing, the skill, pick-up and
 * startSkill calls report false, and sameLane reports false. inWalkArea accepts any point.
 */
#include "GPlayer.h"

GPlayer::~GPlayer() {}
void GPlayer::init(PPAnimation*, int, cocos2d::CCNode*) {}
void GPlayer::update(float) {}
void GPlayer::move(float, float) {}
void GPlayer::jump() {}
void GPlayer::attack() {}
bool GPlayer::useSkill1() { return false; }
bool GPlayer::useSkill2() { return false; }
bool GPlayer::useSkill3() { return false; }
void GPlayer::scrollOthers(float) {}
void GPlayer::showEffect(int, bool) {}
void GPlayer::checkHits() {}
void GPlayer::checkGrab() {}
void GPlayer::hurt(int, bool) {}
void GPlayer::autoPlay() {}
// Returns px unchanged and ignores the second coordinate, so any camera following is left to the
// caller.
float GPlayer::followCamera(float px, float) { return px; }
bool GPlayer::inWalkArea(float, float) const { return true; }
bool GPlayer::tryPickUp() { return false; }
void GPlayer::throwHeld() {}
void GPlayer::shootArrow(int) {}
bool GPlayer::startSkill(int, const char*) { return false; }
bool GPlayer::sameLane(const PPActor*) const { return false; }
