/*
 * Wraps the ad SDK in one instance per process: initAD retains the host node, subscribes to the
 * SDK's status notification once, creates the banner with the device's key and asks the SDK for
 * both full-screen ads, so that later show requests find them prepared. The device type and the
 * machine-name override live in file statics, which resetForTests clears along with the instance.
 * The banner appears only through displayAD, which centres it on the last real size seen. removeAD
 * detaches it, remembers that size and collapses it to the anchor point. Most delegate callbacks
 * only log.
 */
#include "ADCommon.h"

#include <sys/utsname.h>

#include "AppKeySetting.h"
#include "CCCommon.h"
#include "CCNode.h"
#include "GameHelpers.h"

using namespace cocos2d;

namespace {

// Every ad key's environment override must have exactly this many digits; any other value falls
// back to the built-in key.
constexpr size_t kAdKeyDigits = 32;

// Made by getInstance and deleted only by resetForTests.
ADCommon* s_instance = nullptr;
// 0 means not yet decided; getDeviceType caches 1 or 2 here.
int s_deviceType = 0;
// The flag is kept apart from the string so that an empty name set by setMachineName still
// replaces uname's. Because it matches no prefix, that empty name gives a phone.
bool s_machineNameOverridden = false;
std::string s_machineNameOverride;

std::string machineName()
{
    if (s_machineNameOverridden)
        return s_machineNameOverride;
    struct utsname name;
    // A failing uname gives an empty name, which getDeviceType counts as a phone.
    if (uname(&name) != 0)
        return std::string();
    return name.machine;
}

// A prefix test: a word found later in the text, as in "MyiPad", does not count.
bool beginsWith(const std::string& text, const char* word) { return text.find(word) == 0; }

} // namespace

AdAppKeys AdAppKeys::fromSettings()
{
    AdAppKeys keys;
    // Each key is taken from its variable only when it is exactly 32 lowercase hex digits. The
    // keys are read once, at construction, so a variable changed after the first getInstance is
    // not seen.
    keys.tablet = appKeySetting("FIVETIGERS_AD_KEY_TABLET", "abb82e585f5b927710eeb5b603433dc4", kAdKeyDigits);
    keys.phone = appKeySetting("FIVETIGERS_AD_KEY_PHONE", "7f6a2eebeec60d1fdca5cdcf3908c1c0", kAdKeyDigits);
    keys.secondChineseTablet =
        appKeySetting("FIVETIGERS_AD_KEY_SECOND_ZH_TABLET", "7d6f50e47af3f178cc19f14130b5d5d1", kAdKeyDigits);
    keys.secondChinesePhone =
        appKeySetting("FIVETIGERS_AD_KEY_SECOND_ZH_PHONE", "30a8783956459b1ce9b34616a16a9bd9", kAdKeyDigits);
    keys.secondOtherTablet =
        appKeySetting("FIVETIGERS_AD_KEY_SECOND_OTHER_TABLET", "f1fa813c362ae7524ef7dc2a0e6213af", kAdKeyDigits);
    keys.secondOtherPhone =
        appKeySetting("FIVETIGERS_AD_KEY_SECOND_OTHER_PHONE", "6a170ab7e1e6067a8caf16d4c29cc5be", kAdKeyDigits);
    return keys;
}

ADCommon* ADCommon::getInstance()
{
    if (!s_instance)
        s_instance = new ADCommon();
    return s_instance;
}

void ADCommon::resetForTests()
{
    // The destructor runs before the pointer is cleared: it detaches the banner and unsubscribes
    // from the SDK the instance still owns.
    delete s_instance;
    s_instance = nullptr;
    s_deviceType = 0;
    s_machineNameOverridden = false;
    s_machineNameOverride.clear();
}

void ADCommon::setMachineName(const std::string& name)
{
    s_machineNameOverridden = true;
    s_machineNameOverride = name;
}

ADCommon::ADCommon() : m_sdk(std::make_unique<DesktopAdSdk>()), m_keys(AdAppKeys::fromSettings()) {}

ADCommon::~ADCommon()
{
    // The SDK is still alive here, because members are destroyed only after this body. The
    // observer can therefore be removed from it, and the retain taken in initAD is balanced.
    if (m_bannerView)
        m_bannerView->setDelegate(nullptr);
    m_bannerView.reset();
    if (m_observing)
        m_sdk->removeStatusObserver(this);
    if (m_viewController)
        m_viewController->release();
}

int ADCommon::getDeviceType()
{
    // The answer is cached, so a setMachineName after the first call has no effect until
    // resetForTests zeroes it.
    if (s_deviceType != 0)
        return s_deviceType;
    const std::string name = machineName();
    // For example, "iPhone10,3" gives 1, "iPad8,1" gives 2, and "x86_64" gives 1.
    if (beginsWith(name, "iPhone") || beginsWith(name, "iPod"))
        s_deviceType = 1;
    else if (beginsWith(name, "iPad"))
        s_deviceType = 2;
    else
        s_deviceType = 1;
    return s_deviceType;
}

void ADCommon::setSdk(std::unique_ptr<AdSdk> sdk)
{
    // The old banner and subscription belong to the old SDK. Clearing m_observing lets the next
    // addNotification subscribe to the new one.
    if (m_bannerView)
        m_bannerView->setDelegate(nullptr);
    m_bannerView.reset();
    if (m_observing)
        m_sdk->removeStatusObserver(this);
    m_observing = false;
    m_sdk = std::move(sdk);
}

void ADCommon::initAD(CCNode* viewController)
{
    // The new node is retained before the old one is released, so passing the same node again
    // never drops it to zero references.
    if (viewController)
        viewController->retain();
    if (m_viewController)
        m_viewController->release();
    m_viewController = viewController;
    addNotification();
    loadAd();
    loadBigAD();
    loadSelfAD();
}

void ADCommon::addNotification()
{
    // Subscribes only once. The destructor and setSdk read m_observing to know whether there is a
    // subscription to remove.
    if (m_observing)
        return;
    m_sdk->addStatusObserver(this);
    m_observing = true;
}

void ADCommon::statusDidChange(const std::map<std::string, std::string>& userInfo)
{
    // The status is only looked at, as a hook for debugging the SDK.
    const auto appKey = userInfo.find("appKey");
    (void)appKey;
}

void ADCommon::loadAd()
{
    const bool tablet = getDeviceType() == 2;
    if (m_bannerView)
        m_bannerView->setDelegate(nullptr);
    // The anchor is half the window width across, and 200 (tablet) or 65 (phone) below the window
    // height. For example, a 1024x768 tablet window gives (512, 568).
    m_bannerView = m_sdk->createBanner(tablet ? m_keys.tablet : m_keys.phone, tablet ? 2 : 1, this);
    m_adX = getWinWidth() / 2;
    m_adY = getWinHeight() - (tablet ? 200 : 65);
    // createBanner may hand back null; the anchor is still kept.
    if (m_bannerView)
        m_bannerView->setWebBrowserDelegate(this);
}

void ADCommon::loadBigAD()
{
    // The first full-screen ad is prepared once for the whole run.
    if (m_bigLoading)
        return;
    // m_bigLoading stays set for this instance, so later calls neither ask the SDK again nor
    // change m_bigADId.
    m_bigLoading = true;
    m_bigADId = getDeviceType() == 2 ? m_keys.tablet : m_keys.phone;
    // The SDK returns the same object for a key on every call, so displayBigAD finds this one with
    // its delegate already set.
    if (AdFullScreenAd* ad = m_sdk->fullScreenAd(m_bigADId))
        ad->setDelegate(this);
}

void ADCommon::loadSelfAD()
{
    const bool tablet = getDeviceType() == 2;
    // This is not guarded, so each call chooses the key again from the current language.
    if (isChineseLanguage())
        m_selfBigADId = tablet ? m_keys.secondChineseTablet : m_keys.secondChinesePhone;
    else
        m_selfBigADId = tablet ? m_keys.secondOtherTablet : m_keys.secondOtherPhone;
    if (AdFullScreenAd* ad = m_sdk->fullScreenAd(m_selfBigADId))
        ad->setDelegate(this);
}

void ADCommon::displayBigAD()
{
    if (AdFullScreenAd* ad = m_sdk->fullScreenAd(m_bigADId))
        ad->show(true);
}

void ADCommon::displaySelfBigAD()
{
    if (AdFullScreenAd* ad = m_sdk->fullScreenAd(m_selfBigADId))
        ad->show(true);
}

AdFrame ADCommon::centredBannerFrame() const
{
    AdFrame frame;
    // Integer halves around the anchor. For example, an anchor of (512, 568) with a size of 320x50
    // gives x 352, y 543.
    frame.x = static_cast<float>(m_adX - m_orginW / 2);
    frame.y = static_cast<float>(m_adY - m_orginH / 2);
    frame.width = static_cast<float>(m_orginW);
    frame.height = static_cast<float>(m_orginH);
    return frame;
}

void ADCommon::displayAD()
{
    // The banner is made on demand. A null host is passed on as is when initAD has not run.
    if (!m_bannerView)
        loadAd();
    if (!m_bannerView)
        return;
    m_bannerView->addToHost(m_viewController);
    m_bannerView->animateFrame("AdDisplay", 0.7, centredBannerFrame());
}

void ADCommon::removeAD()
{
    if (!m_bannerView)
        return;
    m_bannerView->removeFromHost();
    const AdFrame& frame = m_bannerView->frame();
    // A collapsed banner keeps the size it had when it was last really shown.
    if (frame.width > 100 && frame.height > 20) {
        m_orginW = static_cast<int>(frame.width);
        m_orginH = static_cast<int>(frame.height);
    }
    AdFrame collapsed;
    collapsed.x = static_cast<float>(m_adX);
    collapsed.y = static_cast<float>(m_adY);
    // The banner collapses to zero size at the anchor, which is where displayAD's animation starts
    // from.
    m_bannerView->setFrame(collapsed);
}

void ADCommon::bannerRequestStarted(AdBannerView*) { CCLog(kCCLogDebug, "广告开始请求回调"); }

void ADCommon::bannerReceived(AdBannerView* banner)
{
    CCLog(kCCLogDebug, "广告接收成功回调");
    if (!banner)
        return;
    // The size as delivered becomes the one displayAD and removeAD restore, and the banner is
    // centred on the anchor right away.
    m_orginW = static_cast<int>(banner->frame().width);
    m_orginH = static_cast<int>(banner->frame().height);
    banner->setFrame(centredBannerFrame());
}

void ADCommon::bannerFailed(AdBannerView*, const std::string&) { CCLog(kCCLogDebug, "广告接收失败回调"); }
void ADCommon::bannerClicked(AdBannerView*) { CCLog(kCCLogDebug, "点击广告回调"); }
void ADCommon::bannerClosed(AdBannerView*) { CCLog(kCCLogDebug, "广告关闭回调"); }
void ADCommon::browserWillAppear() { CCLog(kCCLogDebug, "浏览器将要展示"); }
void ADCommon::browserDidAppear() { CCLog(kCCLogDebug, "浏览器已经展示"); }
void ADCommon::browserWillClose() { CCLog(kCCLogDebug, "浏览器将要关闭"); }
void ADCommon::browserDidClose() { CCLog(kCCLogDebug, "浏览器已经关闭"); }
void ADCommon::browserShare(const std::string&) {}
void ADCommon::fullScreenAdDismissed(AdFullScreenAd*) {}
bool ADCommon::fullScreenAdExpired(AdFullScreenAd*) { return false; }
