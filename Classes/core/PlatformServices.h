#pragma once
#include <functional>
#include <string>

// The game's way to the services the desktop shell owns (the ad wrapper and the analytics' online
// parameters). The game library cannot see the shell, so the shell connects these at launch; until
// then, and in tests that connect nothing, an ad request does nothing and every parameter is absent.
namespace PlatformServices {

// Shows the first full-screen ad.
void displayBigAD();
// The text of an online parameter; empty when it is absent.
std::string onlineParameter(const char* key);

void setBigADHandler(std::function<void()> handler);
void setOnlineParameterReader(std::function<std::string(const char*)> reader);
// Disconnects both.
void resetForTests();

} // namespace PlatformServices
