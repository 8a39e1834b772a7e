#pragma once
#include <memory>
#include <string>

#include "AdSdk.h"

// The six ad app keys: the banner and first full-screen ad by device, the second full-screen ad by
// interface language and device. Each is a setting whose default is compiled in.
struct AdAppKeys {
    std::string tablet;
    std::string phone;
    std::string secondChineseTablet;
    std::string secondChinesePhone;
    std::string secondOtherTablet;
    std::string secondOtherPhone;

    // The keys from the environment (FIVETIGERS_AD_KEY_TABLET, ..._PHONE,
    // ..._SECOND_ZH_TABLET, ..._SECOND_ZH_PHONE, ..._SECOND_OTHER_TABLET,
    // ..._SECOND_OTHER_PHONE), each falling back to its built-in value.
    static AdAppKeys fromSettings();
};

// The game's only entry to the ad-mediation SDK: prepares a banner that stays off screen and two
// full-screen ads, and shows those on request. Created on first use and kept for the process.
class ADCommon final : public AdDelegate, public AdStatusObserver {
public:
    static ADCommon* getInstance();
    // Tears the wrapper down (the banner's delegate cleared, the banner dropped) and forgets the
    // device type and any machine name set for tests, so the next getInstance starts afresh.
    static void resetForTests();
    // The machine name getDeviceType reads instead of uname's, until resetForTests: on the desktop,
    // the device the window stands for (an iPad preset is a tablet, with the tablet's ad keys).
    // Before getDeviceType first decides.
    static void setMachineName(const std::string& name);
    static void setMachineNameForTests(const std::string& name) { setMachineName(name); }

    // 2 on a tablet, 1 on anything else, decided from the machine name once per process.
    static int getDeviceType();

    // Replaces the SDK the wrapper talks to (a desktop stand-in by default); before initAD.
    void setSdk(std::unique_ptr<AdSdk> sdk);
    AdSdk* sdk() const { return m_sdk.get(); }

    // Prepares everything once at launch. viewController is the node that hosts the banner and
    // presents full-screen ads (on the desktop, the scene the director runs); it is retained.
    void initAD(cocos2d::CCNode* viewController);
    void displayBigAD();
    void displaySelfBigAD();

    void addNotification();
    void loadAd();
    void loadBigAD();
    void loadSelfAD();
    // Not used by the game: the banner stays off screen.
    void displayAD();
    void removeAD();
    bool hasBigAD() const { return true; }

    AdBannerView* bannerView() const { return m_bannerView.get(); }
    cocos2d::CCNode* viewController() const { return m_viewController; }
    int adX() const { return m_adX; }
    int adY() const { return m_adY; }
    bool isBigLoading() const { return m_bigLoading; }
    const std::string& bigADId() const { return m_bigADId; }
    const std::string& selfBigADId() const { return m_selfBigADId; }
    int orginW() const { return m_orginW; }
    int orginH() const { return m_orginH; }

    void statusDidChange(const std::map<std::string, std::string>& userInfo) override;

    void bannerRequestStarted(AdBannerView* banner) override;
    void bannerReceived(AdBannerView* banner) override;
    void bannerFailed(AdBannerView* banner, const std::string& error) override;
    void bannerClicked(AdBannerView* banner) override;
    void bannerClosed(AdBannerView* banner) override;
    void browserWillAppear() override;
    void browserDidAppear() override;
    void browserWillClose() override;
    void browserDidClose() override;
    void browserShare(const std::string& content) override;
    bool shouldShowQAAlertView() override { return false; }
    cocos2d::CCNode* viewControllerForBannerModals() override { return m_viewController; }
    cocos2d::CCNode* viewControllerForFullScreenAds() override { return m_viewController; }
    void fullScreenAdDismissed(AdFullScreenAd* ad) override;
    bool fullScreenAdExpired(AdFullScreenAd* ad) override;
    void interfaceWillRotate() override {}
    void interfaceDidRotate() override {}

private:
    ADCommon();
    ~ADCommon() override;
    ADCommon(const ADCommon&) = delete;
    ADCommon& operator=(const ADCommon&) = delete;

    AdFrame centredBannerFrame() const;

    std::unique_ptr<AdSdk> m_sdk;
    AdAppKeys m_keys;
    std::unique_ptr<AdBannerView> m_bannerView;
    cocos2d::CCNode* m_viewController = nullptr;
    int m_adX = 0;
    int m_adY = 0;
    bool m_bigLoading = false;
    std::string m_bigADId;
    std::string m_selfBigADId;
    int m_orginW = 0;
    int m_orginH = 0;
    bool m_observing = false;
};
