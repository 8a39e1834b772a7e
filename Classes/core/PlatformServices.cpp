/*
 * Holds one hook for each shell service, connected by the setters. Each hook is an empty
 * std::function until set, and each caller tests it first, so an unset ad or reload hook does
 * nothing and an unset reader gives an empty string.
 */
#include "PlatformServices.h"

namespace {
// A function-local static is built on first use, so a setter called during another file's static
// initialisation still finds it ready.
std::function<void()>& bigADHandler()
{
    static std::function<void()> handler;
    return handler;
}
std::function<void()>& selfBigADHandler()
{
    static std::function<void()> handler;
    return handler;
}
std::function<std::string(const char*)>& parameterReader()
{
    static std::function<std::string(const char*)> reader;
    return reader;
}
std::function<void()>& jewelReloader()
{
    static std::function<void()> reloader;
    return reloader;
}
} // namespace

namespace PlatformServices {

void displayBigAD()
{
    if (bigADHandler())
        bigADHandler()();
}

void displaySelfBigAD()
{
    if (selfBigADHandler())
        selfBigADHandler()();
}

std::string onlineParameter(const char* key) { return parameterReader() ? parameterReader()(key) : std::string(); }

void reloadJewelNumber()
{
    if (jewelReloader())
        jewelReloader()();
}

// Setting a hook again replaces the earlier one.
void setBigADHandler(std::function<void()> handler) { bigADHandler() = std::move(handler); }
void setSelfBigADHandler(std::function<void()> handler) { selfBigADHandler() = std::move(handler); }
void setOnlineParameterReader(std::function<std::string(const char*)> reader) { parameterReader() = std::move(reader); }
void setJewelNumberReloader(std::function<void()> reloader) { jewelReloader() = std::move(reloader); }

void resetForTests()
{
    bigADHandler() = nullptr;
    selfBigADHandler() = nullptr;
    parameterReader() = nullptr;
    jewelReloader() = nullptr;
}

} // namespace PlatformServices
