#pragma once
// Opens web addresses in the user's browser through the desktop's opener (xdg-open), and says so
// when that fails: an opener that is not installed, or one that could not open the address.
#include <string>

namespace cocos2d {

// Starts the opener for url and returns at once. False, with the reason in error, when the opener
// cannot be started (not installed: error names the package that brings it). What the opener
// prints (xdg-open names every browser it tries) goes to the log as debug lines, not to the
// terminal. The opener gets the game's stdin and no other file of the game's; a browser it starts
// may go on printing for as long as it runs, after the opener and the game have ended.
bool startUrlOpener(const std::string& url, std::string& error);

// Collects openers that have finished, logging what they printed; each one that failed is logged
// with its address and exit status. wait: until every opener started has finished (tests), else
// only those already done. Returns how many were collected.
int collectUrlOpeners(bool wait);

// What the end of the game does (by itself, once an opener was started): waits for the openers
// still at work until each is maxWaitMs old, so that the line saying why a page did not open comes
// out even when the player quits right after asking for it; an opener still at work then is
// running the browser it started, and gets a debug line only. Returns how many were still at work.
int finishUrlOpeners(int maxWaitMs);

} // namespace cocos2d
