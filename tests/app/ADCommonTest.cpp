#include "ADCommon.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "GameHelpers.h"

using namespace cocos2d;

namespace {

// Answers the interface language a test asks for.
class LanguageApp final : public CCApplication {
public:
    explicit LanguageApp(ccLanguageType language) : m_language(language) {}
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    // Returns the language fixed at construction, so each case chooses the key set by the language
    // it builds the app with.
    ccLanguageType getCurrentLanguage() override { return m_language; }

private:
    ccLanguageType m_language;
};

// Records what the wrapper asks of the SDK.
class RecordingAdSdk final : public AdSdk {
public:
    // A full-screen ad that records its show requests.
    class Ad final : public AdFullScreenAd {
    public:
        // shows points into the owning RecordingAdSdk's list, which lives as long as the ads map
        // that holds this ad.
        Ad(const std::string& key, std::vector<std::string>* shows) : AdFullScreenAd(key), m_shows(shows) {}
        // Records the key, with " unanimated" appended when animated is false, so tests can tell
        // both which ad was shown and how.
        void show(bool animated) override { m_shows->push_back(appKey() + (animated ? "" : " unanimated")); }

    private:
        std::vector<std::string>* m_shows;
    };

    // Records each banner request as key and type, and returns a real banner view so the wrapper
    // can set its frame, delegates and host.
    std::unique_ptr<AdBannerView> createBanner(const std::string& appKey, int adType, AdDelegate* delegate) override
    {
        banners.push_back(appKey + " type " + std::to_string(adType));
        return std::make_unique<AdBannerView>(appKey, adType, delegate);
    }
    // Counts every request per key but makes only one ad per key: repeated requests return the
    // same object, so tests see both whether the wrapper asked again and which delegate that
    // single ad got.
    AdFullScreenAd* fullScreenAd(const std::string& appKey) override
    {
        ++adRequests[appKey];
        auto& ad = ads[appKey];
        if (!ad)
            ad = std::make_unique<Ad>(appKey, &shows);
        return ad.get();
    }
    void addStatusObserver(AdStatusObserver* observer) override { observers.push_back(observer); }
    // Clears every observer whatever is passed, which is enough while the wrapper registers just
    // one, as KeysFollowDeviceAndLanguage checks.
    void removeStatusObserver(AdStatusObserver*) override { observers.clear(); }

    std::vector<std::string> banners;
    std::map<std::string, int> adRequests;
    std::map<std::string, std::unique_ptr<AdFullScreenAd>> ads;
    std::vector<std::string> shows;
    std::vector<AdStatusObserver*> observers;
};

// A fresh wrapper, device type and screen metrics per test.
class ADCommonTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ADCommon::resetForTests();
        resetScreenMetricsForTests();
    }

    void TearDown() override
    {
        // Resets again so one test's machine name, SDK and banner do not carry into the next test.
        ADCommon::resetForTests();
        resetScreenMetricsForTests();
        EngineFixture::TearDown();
    }

    // A wrapper on the given machine, talking to a recording SDK.
    RecordingAdSdk* wrapperOn(const char* machine)
    {
        ADCommon::setMachineNameForTests(machine);
        // After the move the wrapper owns the SDK, and the returned raw pointer is kept only for
        // inspecting what was recorded.
        auto sdk = std::make_unique<RecordingAdSdk>();
        RecordingAdSdk* recording = sdk.get();
        ADCommon::getInstance()->setSdk(std::move(sdk));
        return recording;
    }
};

// Read once at static initialisation, so it holds the keys as configured when the test binary
// started; the environment changes made later in KeySettingOverridesOnlyWithAWellFormedKey do not
// touch it.
const AdAppKeys kKeys = AdAppKeys::fromSettings();

} // namespace

TEST_F(ADCommonTest, DeviceTypeComesFromTheMachineNameOnce)
{
    // Names starting with "iPad" give type 2; every other name gives 1, including an empty one and
    // "MyiPad", where "iPad" is not at the start.
    const struct {
        const char* machine;
        int type;
    } cases[] = {{"iPad4,1", 2}, {"iPhone7,2", 1}, {"iPod5,1", 1}, {"x86_64", 1}, {"", 1}, {"MyiPad", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machine);
        // Each case resets, so the type is read afresh from that case's name.
        ADCommon::resetForTests();
        ADCommon::setMachineNameForTests(c.machine);
        EXPECT_EQ(ADCommon::getDeviceType(), c.type);
    }
    // Held for the process: a later change of name does not count.
    ADCommon::resetForTests();
    ADCommon::setMachineNameForTests("iPad2,5");
    ASSERT_EQ(ADCommon::getDeviceType(), 2);
    ADCommon::setMachineNameForTests("iPhone5,1");
    EXPECT_EQ(ADCommon::getDeviceType(), 2);
}

TEST_F(ADCommonTest, KeysFollowDeviceAndLanguage)
{
    // bannerAndFirst is the key shared by the banner and the first full-screen ad and depends only
    // on the device. second is the key of the second full-screen ad and depends on device and
    // language: Chinese has its own key, while English and French both take the other-language
    // one.
    const struct {
        const char* machine;
        ccLanguageType language;
        std::string bannerAndFirst;
        int adType;
        std::string second;
    } cases[] = {
        {"iPhone7,2", kLanguageChinese, kKeys.phone, 1, kKeys.secondChinesePhone},
        {"iPad4,1", kLanguageChinese, kKeys.tablet, 2, kKeys.secondChineseTablet},
        {"iPhone7,2", kLanguageEnglish, kKeys.phone, 1, kKeys.secondOtherPhone},
        {"iPad4,1", kLanguageEnglish, kKeys.tablet, 2, kKeys.secondOtherTablet},
        {"iPad4,1", kLanguageFrench, kKeys.tablet, 2, kKeys.secondOtherTablet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.machine) + " language " + std::to_string(c.language));
        ADCommon::resetForTests();
        // Built before initAD so the wrapper finds this language when it picks the keys; it lives
        // until the end of the iteration.
        LanguageApp app(c.language);
        RecordingAdSdk* sdk = wrapperOn(c.machine);
        ADCommon* ads = ADCommon::getInstance();
        ads->initAD(nullptr);

        // initAD alone creates exactly one banner, typed 1 on a phone and 2 on a tablet.
        EXPECT_EQ(sdk->banners, std::vector<std::string>{c.bannerAndFirst + " type " + std::to_string(c.adType)});
        EXPECT_EQ(ads->bigADId(), c.bannerAndFirst);
        EXPECT_EQ(ads->selfBigADId(), c.second);
        // Both full-screen ads were already requested during initAD, or at() would throw, and each
        // reports the wrapper as its delegate.
        EXPECT_EQ(sdk->ads.at(c.bannerAndFirst)->delegate(), ads);
        EXPECT_EQ(sdk->ads.at(c.second)->delegate(), ads);
        EXPECT_EQ(ads->bannerView()->delegate(), ads);
        EXPECT_EQ(ads->bannerView()->webBrowserDelegate(), ads);
        EXPECT_EQ(sdk->observers.size(), 1u);

        ads->displayBigAD();
        ads->displaySelfBigAD();
        // Both shows are animated: neither recorded entry carries the " unanimated" suffix.
        EXPECT_EQ(sdk->shows, (std::vector<std::string>{c.bannerAndFirst, c.second}));
    }
}

TEST_F(ADCommonTest, AllSixKeysAreDistinctLowercaseHex)
{
    const std::string keys[] = {kKeys.tablet,
                                kKeys.phone,
                                kKeys.secondChineseTablet,
                                kKeys.secondChinesePhone,
                                kKeys.secondOtherTablet,
                                kKeys.secondOtherPhone};
    // Each key must be 32 lowercase hex characters, and each of the 15 pairs is compared once
    // because j starts after i.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(keys[i].find_first_not_of("0123456789abcdef"), std::string::npos) << keys[i];
        EXPECT_EQ(keys[i].size(), 32u);
        for (size_t j = i + 1; j < 6; ++j)
            EXPECT_NE(keys[i], keys[j]);
    }
}

TEST_F(ADCommonTest, KeySettingOverridesOnlyWithAWellFormedKey)
{
    // Only a 32-character lowercase hex value replaces the built-in phone key. Upper case, half
    // length and empty values all fall back to it.
    const struct {
        const char* value;
        std::string expected;
    } cases[] = {{"0123456789abcdef0123456789abcdef", "0123456789abcdef0123456789abcdef"},
                 {"0123456789ABCDEF0123456789ABCDEF", kKeys.phone},
                 {"0123456789abcdef", kKeys.phone},
                 {"", kKeys.phone}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        setenv("FIVETIGERS_AD_KEY_PHONE", c.value, 1);
        // fromSettings reads the environment on each call, unlike kKeys, which was read once.
        EXPECT_EQ(AdAppKeys::fromSettings().phone, c.expected);
    }
    // Unset so that later tests, which compare against kKeys, see the built-in key again.
    unsetenv("FIVETIGERS_AD_KEY_PHONE");
}

TEST_F(ADCommonTest, FirstFullScreenAdIsPreparedOnce)
{
    RecordingAdSdk* sdk = wrapperOn("iPhone7,2");
    ADCommon* ads = ADCommon::getInstance();
    // initAD already requests both full-screen ads once each, as KeysFollowDeviceAndLanguage
    // shows.
    ads->initAD(nullptr);
    ads->loadBigAD();
    ads->loadBigAD();
    EXPECT_TRUE(ads->isBigLoading());
    // Still 1 after two loads: only the request from initAD, because neither loadBigAD call added
    // one.
    EXPECT_EQ(sdk->adRequests[kKeys.phone], 1);
    // The second one has no such guard.
    ads->loadSelfAD();
    // 2 is the request from initAD plus this load.
    EXPECT_EQ(sdk->adRequests[ads->selfBigADId()], 2);
}

TEST_F(ADCommonTest, BannerIsCentredOnItsPosition)
{
    const struct {
        int w, h;
        const char* machine;
        int adX, adY;
    } cases[] = {{480, 320, "iPhone7,2", 240, 255}, {1024, 768, "iPad4,1", 512, 568}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machine);
        ADCommon::resetForTests();
        useFrame(c.w, c.h, c.w, c.h);
        wrapperOn(c.machine);
        ADCommon* ads = ADCommon::getInstance();
        ads->initAD(nullptr);
        EXPECT_EQ(ads->adX(), c.adX);
        EXPECT_EQ(ads->adY(), c.adY);
    }

    // A 320 x 50 banner received on the phone layout.
    ADCommon::resetForTests();
    useFrame(480, 320, 480, 320);
    wrapperOn("iPhone7,2");
    ADCommon* ads = ADCommon::getInstance();
    ads->initAD(nullptr);
    AdBannerView* banner = ads->bannerView();
    // A fractional frame shows that the stored size is truncated: 320.7 by 50.2 becomes 320 by 50.
    banner->setFrame({0, 0, 320.7f, 50.2f});
    ads->bannerReceived(banner);
    EXPECT_EQ(ads->orginW(), 320);
    EXPECT_EQ(ads->orginH(), 50);
    // Centred on (240, 255) with the truncated size: x = 240 - 320 / 2 = 80 and y = 255 - 50 / 2 =
    // 230.
    EXPECT_FLOAT_EQ(banner->frame().x, 80);
    EXPECT_FLOAT_EQ(banner->frame().y, 230);
    EXPECT_FLOAT_EQ(banner->frame().width, 320);
    EXPECT_FLOAT_EQ(banner->frame().height, 50);
    // Received banners stay off screen.
    EXPECT_EQ(banner->host(), nullptr);
}

TEST_F(ADCommonTest, ShownBannerCanBeTakenOffAndKeepsItsSize)
{
    useFrame(480, 320, 480, 320);
    wrapperOn("iPhone7,2");
    ADCommon* ads = ADCommon::getInstance();
    CCNode* host = CCNode::create();
    // The host node serves as the view controller for both the banner and full-screen ads.
    ads->initAD(host);
    EXPECT_EQ(ads->viewController(), host);
    EXPECT_EQ(ads->viewControllerForFullScreenAds(), host);

    AdBannerView* banner = ads->bannerView();
    banner->setFrame({0, 0, 320, 50});
    ads->bannerReceived(banner);
    ads->displayAD();
    EXPECT_EQ(banner->host(), host);
    // Taking the banner off collapses it to zero width about its centre, so x = 240 - 0 / 2 = 240.
    ads->removeAD();
    EXPECT_EQ(banner->host(), nullptr);
    EXPECT_FLOAT_EQ(banner->frame().width, 0);
    EXPECT_FLOAT_EQ(banner->frame().x, 240);
    // Collapsed, the banner is too small to count; the size it had when shown stays.
    ads->removeAD();
    EXPECT_EQ(ads->orginW(), 320);
    // Showing it again restores the 320 width kept in orginW, so x goes back to 80.
    ads->displayAD();
    EXPECT_FLOAT_EQ(banner->frame().x, 80);
    EXPECT_FLOAT_EQ(banner->frame().width, 320);
}

TEST_F(ADCommonTest, CallbacksLogAndAnswerNo)
{
    std::vector<std::string> lines;
    // The sink captures every log line until it is reset to null, so lines holds only the
    // callbacks' output.
    CCLogSetSink([&lines](const std::string& line) { lines.push_back(line); });
    ADCommon* ads = ADCommon::getInstance();
    // No wrapperOn and null banners: these callbacks only log, whichever SDK the wrapper uses.
    ads->bannerRequestStarted(nullptr);
    ads->bannerFailed(nullptr, "offline");
    ads->bannerClicked(nullptr);
    ads->bannerClosed(nullptr);
    ads->browserWillAppear();
    ads->browserDidAppear();
    ads->browserWillClose();
    ads->browserDidClose();
    CCLogSetSink(nullptr);
    const std::vector<std::string> expected = {"广告开始请求回调", "广告接收失败回调", "点击广告回调",
                                               "广告关闭回调",     "浏览器将要展示",   "浏览器已经展示",
                                               "浏览器将要关闭",   "浏览器已经关闭"};
    // One line per callback, in call order; each line must contain its expected text, and the rest
    // of the line may be anything.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
    // The answers to the SDK's questions are fixed: no QA alert, no expiry, and a big ad is always
    // reported.
    EXPECT_FALSE(ads->shouldShowQAAlertView());
    EXPECT_FALSE(ads->fullScreenAdExpired(nullptr));
    EXPECT_TRUE(ads->hasBigAD());
}

TEST_F(ADCommonTest, DesktopStandInShowsNothingAndLogsTheRequest)
{
    // With no SDK set, this desktop machine name leads the wrapper to DesktopAdSdk, which the cast
    // below confirms.
    ADCommon::setMachineNameForTests("x86_64");
    ADCommon* ads = ADCommon::getInstance();
    std::vector<std::string> lines;
    CCLogSetSink([&lines](const std::string& line) { lines.push_back(line); });
    CCNode* host = CCNode::create();
    ads->initAD(host);
    ads->displayBigAD();
    ads->displaySelfBigAD();
    CCLogSetSink(nullptr);

    auto* desktop = dynamic_cast<DesktopAdSdk*>(ads->sdk());
    ASSERT_NE(desktop, nullptr);
    // Requests in order: the observer, the banner and both full-screen ads prepared from initAD,
    // then both shows, each marked animated.
    const std::vector<std::string> expected = {
        "observe full-screen ad status",
        "create banner " + kKeys.phone + " type 1",
        "prepare full-screen ad " + kKeys.phone,
        "prepare full-screen ad " + ads->selfBigADId(),
        "show full-screen ad " + kKeys.phone + " (animated)",
        "show full-screen ad " + ads->selfBigADId() + " (animated)",
    };
    EXPECT_EQ(std::vector<std::string>(desktop->requests().begin(), desktop->requests().end()), expected);
    EXPECT_EQ(desktop->requestCount(), expected.size());
    // Every request is also logged, once each.
    EXPECT_EQ(lines.size(), expected.size());
    EXPECT_EQ(host->getChildrenCount(), 0u);
}

// A full-screen ad is shown after every battle: a long session must not keep every request.
TEST_F(ADCommonTest, DesktopStandInKeepsOnlyItsLatestRequests)
{
    DesktopAdSdk sdk;
    std::vector<std::string> lines;
    CCLogSetSink([&lines](const std::string& line) { lines.push_back(line); });
    // Asking for the ad records a prepare request before any show, hence the + 1 in the counts
    // below.
    AdFullScreenAd* ad = sdk.fullScreenAd("k");
    const std::size_t shows = 3 * DesktopAdSdk::kKeptRequests;
    for (std::size_t i = 0; i < shows; ++i)
        ad->show(i + 1 == shows);
    CCLogSetSink(nullptr);

    EXPECT_EQ(lines.size(), shows + 1) << "every request is still logged";
    EXPECT_EQ(sdk.requestCount(), shows + 1);
    // Of 3 * kKeptRequests + 1 requests, only the latest kKeptRequests are kept. The prepare
    // request and the earliest shows are gone, so the oldest kept entry is an unanimated show.
    ASSERT_EQ(sdk.requests().size(), DesktopAdSdk::kKeptRequests);
    EXPECT_EQ(sdk.requests().back(), "show full-screen ad k (animated)");
    EXPECT_EQ(sdk.requests().front(), "show full-screen ad k");
}
