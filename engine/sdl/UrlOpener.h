#pragma once
// Opens web addresses in the user's browser through the desktop's opener (xdg-open), and says so
// when that fails: an opener that is not installed, or one that could not open the address.
#include <string>

namespace cocos2d {

// Starts the opener for url and returns at once. False, with the reason in error, when the opener
// cannot be started (not installed: error names the package that brings it).
bool startUrlOpener(const std::string& url, std::string& error);

// Collects openers that have finished; each one that failed is logged with its address and exit
// status. wait: until every opener started has finished (tests), else only those already done.
// Returns how many were collected.
int collectUrlOpeners(bool wait);

} // namespace cocos2d
