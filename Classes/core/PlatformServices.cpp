#include "PlatformServices.h"

namespace {
std::function<void()>& bigADHandler()
{
    static std::function<void()> handler;
    return handler;
}
std::function<std::string(const char*)>& parameterReader()
{
    static std::function<std::string(const char*)> reader;
    return reader;
}
} // namespace

namespace PlatformServices {

void displayBigAD()
{
    if (bigADHandler())
        bigADHandler()();
}

std::string onlineParameter(const char* key)
{
    return parameterReader() ? parameterReader()(key) : std::string();
}

void setBigADHandler(std::function<void()> handler) { bigADHandler() = std::move(handler); }
void setOnlineParameterReader(std::function<std::string(const char*)> reader) { parameterReader() = std::move(reader); }

void resetForTests()
{
    bigADHandler() = nullptr;
    parameterReader() = nullptr;
}

} // namespace PlatformServices
