#pragma once
#include <functional>
#include <string>

// The game's way to the services the desktop shell owns (the ad wrapper, the analytics' online
// parameters and the jewel counter). The game library cannot see the shell, so the shell connects
// these at launch; until then, and in tests that connect nothing, an ad request or a jewel reload
// does nothing and every parameter is absent.
namespace PlatformServices {

// Shows the first full-screen ad (the battle's panels).
void displayBigAD();
// Shows the second full-screen ad (every showing of the hub).
void displaySelfBigAD();
// The text of an online parameter; empty when it is absent.
std::string onlineParameter(const char* key);
// Reloads the jewel counter from where the platform keeps it.
void reloadJewelNumber();

void setBigADHandler(std::function<void()> handler);
void setSelfBigADHandler(std::function<void()> handler);
void setOnlineParameterReader(std::function<std::string(const char*)> reader);
void setJewelNumberReloader(std::function<void()> reloader);
// Disconnects all four.
void resetForTests();

} // namespace PlatformServices
