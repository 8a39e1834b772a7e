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
    // The view's own line already names the address and why it would not open; on the terminal a
    // second line would only say the same again.
    if (!cocos2d::CCEGLView::sharedOpenGLView()->openURL(storePageAddress().c_str()))
        cocos2d::CCLog(cocos2d::kCCLogDebug, "The store page could not be opened; it is at %s",
                       storePageAddress().c_str());
}
