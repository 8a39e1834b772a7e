#include "AdSdk.h"

#include <algorithm>

#include "AppKeySetting.h"
#include "CCCommon.h"

using namespace cocos2d;

AdBannerView::AdBannerView(std::string appKey, int adType, AdDelegate* delegate)
    : m_appKey(std::move(appKey)), m_adType(adType), m_delegate(delegate)
{}

void AdBannerView::animateFrame(const char* animationName, double seconds, const AdFrame& frame)
{
    (void)animationName;
    (void)seconds;
    // Nothing is animated: the frame jumps to its target, and the name and duration are ignored.
    m_frame = frame;
}

void AdBannerView::addToHost(CCNode* host) { m_host = host; }

void AdBannerView::removeFromHost() { m_host = nullptr; }

// A full-screen ad that never has anything to show.
class DesktopAdSdk::FullScreenAd final : public AdFullScreenAd {
public:
    FullScreenAd(DesktopAdSdk* sdk, const std::string& appKey) : AdFullScreenAd(appKey), m_sdk(sdk) {}
    void show(bool animated) override
    {
        m_sdk->record("show full-screen ad " + appKey() + (animated ? " (animated)" : ""));
    }

private:
    DesktopAdSdk* m_sdk;
};

void DesktopAdSdk::record(const std::string& request)
{
    // The log line hides long hex runs, such as keys; the kept entry holds the full text.
    CCLog(kCCLogDebug, "Ads (none on this platform): %s", maskAppKeys(request).c_str());
    ++m_requestCount;
    // The oldest entry goes before the new one is pushed, so at most kKeptRequests are held while
    // m_requestCount keeps the total.
    if (m_requests.size() >= kKeptRequests)
        m_requests.pop_front();
    m_requests.push_back(request);
}

std::unique_ptr<AdBannerView> DesktopAdSdk::createBanner(const std::string& appKey, int adType, AdDelegate* delegate)
{
    record("create banner " + appKey + " type " + std::to_string(adType));
    return std::make_unique<AdBannerView>(appKey, adType, delegate);
}

AdFullScreenAd* DesktopAdSdk::fullScreenAd(const std::string& appKey)
{
    // operator[] makes an empty slot on the first lookup of a key. Only that first call is
    // recorded and builds the ad; later calls return the same pointer.
    auto& ad = m_ads[appKey];
    if (!ad) {
        record("prepare full-screen ad " + appKey);
        ad = std::make_unique<FullScreenAd>(this, appKey);
    }
    return ad.get();
}

void DesktopAdSdk::addStatusObserver(AdStatusObserver* observer)
{
    record("observe full-screen ad status");
    m_observers.push_back(observer);
}

void DesktopAdSdk::removeStatusObserver(AdStatusObserver* observer)
{
    // Erase-remove drops every copy of the observer; an observer that was never added is a no-op.
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}
