#pragma once
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
}

// What the ad wrapper needs of an ad-mediation SDK, told by role: a banner view, a manager of
// full-screen ads by app key, a status notification and the delegate callbacks. The desktop build
// has no ad network; DesktopAdSdk stands in, shows nothing and logs what it is asked.

class AdBannerView;
class AdFullScreenAd;

// A rectangle in the platform's view coordinates (points, origin top left).
struct AdFrame {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// The callbacks an SDK makes into its client, all on the main thread.
class AdDelegate {
public:
    virtual ~AdDelegate() = default;

    virtual void bannerRequestStarted(AdBannerView* banner) = 0;
    virtual void bannerReceived(AdBannerView* banner) = 0;
    virtual void bannerFailed(AdBannerView* banner, const std::string& error) = 0;
    virtual void bannerClicked(AdBannerView* banner) = 0;
    virtual void bannerClosed(AdBannerView* banner) = 0;

    virtual void browserWillAppear() = 0;
    virtual void browserDidAppear() = 0;
    virtual void browserWillClose() = 0;
    virtual void browserDidClose() = 0;
    virtual void browserShare(const std::string& content) = 0;

    virtual bool shouldShowQAAlertView() = 0;
    // The views that present the banner's modal views and the full-screen ads.
    virtual cocos2d::CCNode* viewControllerForBannerModals() = 0;
    virtual cocos2d::CCNode* viewControllerForFullScreenAds() = 0;

    virtual void fullScreenAdDismissed(AdFullScreenAd* ad) = 0;
    // Asked when a prepared full-screen ad has expired.
    virtual bool fullScreenAdExpired(AdFullScreenAd* ad) = 0;

    virtual void interfaceWillRotate() = 0;
    virtual void interfaceDidRotate() = 0;
};

// Receives the SDK's full-screen ad status notification; the user info carries "appKey".
class AdStatusObserver {
public:
    virtual ~AdStatusObserver() = default;
    virtual void statusDidChange(const std::map<std::string, std::string>& userInfo) = 0;
};

// A banner made by the SDK for one app key; it fetches its own ads and reports through its
// delegate. It is on screen only while it has a host.
class AdBannerView {
public:
    AdBannerView(std::string appKey, int adType, AdDelegate* delegate);
    virtual ~AdBannerView() = default;

    const std::string& appKey() const { return m_appKey; }
    int adType() const { return m_adType; }
    AdDelegate* delegate() const { return m_delegate; }
    void setDelegate(AdDelegate* delegate) { m_delegate = delegate; }
    AdDelegate* webBrowserDelegate() const { return m_browserDelegate; }
    void setWebBrowserDelegate(AdDelegate* delegate) { m_browserDelegate = delegate; }

    const AdFrame& frame() const { return m_frame; }
    void setFrame(const AdFrame& frame) { m_frame = frame; }
    // Moves to frame over the given seconds in a view animation of that name.
    virtual void animateFrame(const char* animationName, double seconds, const AdFrame& frame);

    cocos2d::CCNode* host() const { return m_host; }
    virtual void addToHost(cocos2d::CCNode* host);
    virtual void removeFromHost();

private:
    std::string m_appKey;
    int m_adType;
    AdDelegate* m_delegate;
    AdDelegate* m_browserDelegate = nullptr;
    AdFrame m_frame;
    cocos2d::CCNode* m_host = nullptr;
};

// One full-screen ad of an app key, handed out by the SDK's manager.
class AdFullScreenAd {
public:
    explicit AdFullScreenAd(std::string appKey) : m_appKey(std::move(appKey)) {}
    virtual ~AdFullScreenAd() = default;

    const std::string& appKey() const { return m_appKey; }
    AdDelegate* delegate() const { return m_delegate; }
    void setDelegate(AdDelegate* delegate) { m_delegate = delegate; }
    // Asks for the ad to appear; an ad that is not ready simply does not.
    virtual void show(bool animated) = 0;

private:
    std::string m_appKey;
    AdDelegate* m_delegate = nullptr;
};

// The SDK itself.
class AdSdk {
public:
    virtual ~AdSdk() = default;
    virtual std::unique_ptr<AdBannerView> createBanner(const std::string& appKey, int adType, AdDelegate* delegate) = 0;
    // The same object for the same key on every call; owned by the SDK.
    virtual AdFullScreenAd* fullScreenAd(const std::string& appKey) = 0;
    virtual void addStatusObserver(AdStatusObserver* observer) = 0;
    virtual void removeStatusObserver(AdStatusObserver* observer) = 0;
};

// The desktop's SDK: there is no ad network, so nothing is ever shown and no callback arrives;
// every request is logged and counted, and the latest ones are kept in requests() for whoever
// wants to see what was asked. A session shows a full-screen ad after every battle, so keeping
// them all would grow the heap for as long as the game runs.
class DesktopAdSdk final : public AdSdk {
public:
    // The most recent requests kept; older ones are only in the log.
    static constexpr std::size_t kKeptRequests = 64;

    std::unique_ptr<AdBannerView> createBanner(const std::string& appKey, int adType, AdDelegate* delegate) override;
    AdFullScreenAd* fullScreenAd(const std::string& appKey) override;
    void addStatusObserver(AdStatusObserver* observer) override;
    void removeStatusObserver(AdStatusObserver* observer) override;

    // The latest requests, oldest first (at most kKeptRequests).
    const std::deque<std::string>& requests() const { return m_requests; }
    // Every request made since the SDK was made.
    std::size_t requestCount() const { return m_requestCount; }

private:
    class FullScreenAd;
    void record(const std::string& request);

    std::map<std::string, std::unique_ptr<AdFullScreenAd>> m_ads;
    std::vector<AdStatusObserver*> m_observers;
    std::deque<std::string> m_requests;
    std::size_t m_requestCount = 0;
};
