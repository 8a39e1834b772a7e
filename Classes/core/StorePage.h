#pragma once
#include <string>

// Where the rate-for-reward buttons send the player: the game's page in the store. The desktop
// shell may set another address at start-up.
extern const char* const kDefaultStorePageAddress;
void setStorePageAddress(const std::string& address);
const std::string& storePageAddress();
// Opens the page in the user's browser; a headless run logs it instead.
void openStorePage();
