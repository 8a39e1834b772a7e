#include "StorePage.h"

#include "cocos2d.h"

const char* const kDefaultStorePageAddress = "https://fivetigers.games/store";

namespace {
std::string& address()
{
    static std::string value = kDefaultStorePageAddress;
    return value;
}
} // namespace

void setStorePageAddress(const std::string& value) { address() = value.empty() ? kDefaultStorePageAddress : value; }

const std::string& storePageAddress() { return address(); }

void openStorePage()
{
    // The view has said why; this says what the player was after and where to find it.
    if (!cocos2d::CCEGLView::sharedOpenGLView()->openURL(storePageAddress().c_str()))
        cocos2d::CCLog("The store page could not be opened; it is at %s", storePageAddress().c_str());
}
