/*
 * Plays native ads through a stepped engine world with an offline ad service in place of a
 * network. The fixture builds overlay panels, the ad canvas with its script, and an enabler that
 * ties the canvas to the overlays; the tests switch overlays on and off, step frames and check
 * what is shown and how many ads were requested. The service is polled from the world's frame
 * poller, so an ad arrives only while frames are stepped. The last test uses the service on its
 * own, with ads switched off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/NativeAdEnabler.h"
#include "ads/NativeAdsScript.h"
#include "engine/Engine.h"
#include "platform/GameSettings.h"
#include "platform/UrlOpener.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "services/OfflineNativeAdService.h"
#include "platform/FrameRate.h"

namespace sl::test {
namespace {

// Keeps the addresses in the order they were opened, so a click can be checked without a browser.
struct OpenedLog : UrlOpener {
    void OpenUrl(const std::string& address) override { opened.push_back(address); }
    std::vector<std::string> opened;
};

// The level's overlay panels, the native-ad canvas with its script and panel,
// and the offline native-ad network.
struct NativeAdTest : ::testing::Test {
    // The service is constructed from the world and the settings, so it is declared after them and
    // destroyed before them.
    GameSettings settings;
    OpenedLog opener;
    Engine world;
    std::unique_ptr<OfflineNativeAdService> service;
    // These pointers are set inside the Build callback and point at objects created through the
    // world, so they are usable only after Start.
    GameObject* canvas = nullptr;
    NativeAdsScript* script = nullptr;
    GameObject* pause = nullptr;
    GameObject* complete = nullptr;
    GameObject* rateUs = nullptr;
    GameObject* levelUp = nullptr;

    NativeAdTest() { Start(true); }

    void Start(bool adsEnabled)
    {
        // The store address becomes the front of the link the call to action opens, and the first
        // promoted package is the one the first ad is expected to name.
        settings.storeAddress = "https://store.test";
        settings.nativeAdUnitId = "unit";
        settings.promotedPackages = {"com.promo.one", "com.promo.two", "com.promo.three"};
        service = std::make_unique<OfflineNativeAdService>(world, settings, adsEnabled);
        // The services are in place before Build runs, so they are there for the components it
        // creates.
        world.GetServices().settings = &settings;
        world.GetServices().urlOpener = &opener;
        world.GetServices().nativeAds = service.get();
        world.AddFramePoller([this] { service->Poll(); });
        world.Build([this](World& w) {
            GameObject& hud = w.CreateRoot("Hud");
            // Every overlay starts switched off. The rate-us and level-up panels are children of
            // the completed panel, so switching one on shows nothing until its parent is on too.
            pause = &hud.CreateChild("PausePanel", false);
            complete = &hud.CreateChild("MissionCompleted", false);
            rateUs = &complete->CreateChild("RateUsPanel", false);
            levelUp = &complete->CreateChild("LevelUp", false);
            // The canvas starts off because the tests check that showing an overlay is what turns
            // it on.
            canvas = &w.CreateRoot("NativeAdCanvas", false);
            script = &canvas->AddComponent<NativeAdsScript>();
            GameObject& panel = canvas->CreateChild("NativeAd", false);
            script->NativeAdObj = &panel;
            script->body = &panel.CreateChild("Body").AddComponent<RawImage>();
            script->adchoiceImage = &panel.CreateChild("AdChoices").AddComponent<RawImage>();
            script->Headlilne = &panel.CreateChild("Headline").AddComponent<Label>();
            script->BodyText = &panel.CreateChild("BodyText").AddComponent<Label>();
            // The button sits on the parent of the label; CallToAction() relies on this nesting to
            // get from the script's label back to the button.
            GameObject& action = panel.CreateChild("CallToAction");
            action.AddComponent<Button>();
            script->actionText = &action.CreateChild("ActionText").AddComponent<Label>();
            auto& enabler = w.CreateRoot("NativeAdEnabler").AddComponent<NativeAdEnabler>();
            enabler.nativeAdCanvas = canvas;
            enabler.pausePanel = pause;
            enabler.completePanel = complete;
            enabler.rateUsPanel = rateUs;
            enabler.levelUpPanel = levelUp;
        });
    }
    // Steps whole frames at 60 to the second, rounded to the nearest: 0.25 gives 15 frames, 0.1
    // gives 6 and 2.0 / 60.0 gives 2.
    void Seconds(double s)
    {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.Step(kFrameTime);
    }
    // True only when the canvas above the panel is on as well, so a filled panel under a
    // switched-off canvas counts as hidden.
    bool PanelShown() const { return script->NativeAdObj->ActiveInHierarchy(); }
    Button& CallToAction() const { return *script->actionText->Object().Parent()->GetComponent<Button>(); }
};

TEST_F(NativeAdTest, AnArrivedAdFillsThePanelOnceAndItsCallToActionOpensTheGame)
{
    // Capture starts before the overlay is shown, so the later exact comparison covers all that is
    // written from the request onwards.
    testing::internal::CaptureStderr();
    pause->SetActive(true);
    // Fifteen frames are enough for the canvas to come on but too few for the ad to arrive.
    Seconds(0.25);
    EXPECT_TRUE(canvas->ActiveSelf());
    EXPECT_FALSE(PanelShown()) << "hidden until the ad arrives";
    Seconds(5.0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Ad Load\n") << "filled once, however many frames pass";
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(service->Requests(), 1);
    EXPECT_FALSE(script->Headlilne->text.empty());
    EXPECT_FALSE(script->actionText->text.empty());
    EXPECT_EQ(script->textures.size(), 1u);
    EXPECT_TRUE(CallToAction().Click());
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://store.test/store/apps/details?id=com.promo.one"});
}

TEST_F(NativeAdTest, WithoutAFillThePanelStaysHiddenAndNothingIsSaid)
{
    // Set before an overlay is shown, because the request goes out once the canvas comes on.
    service->SetFilling(false);
    testing::internal::CaptureStderr();
    complete->SetActive(true);
    Seconds(3.0);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A failed load is not tried again within these three seconds.
    EXPECT_EQ(service->Requests(), 1);
}

TEST_F(NativeAdTest, AnAdThatArrivesWhileHiddenIsShownAtOnceOnTheNextEnable)
{
    pause->SetActive(true);
    Seconds(1.0);
    // Hiding also asks for the next ad, which makes the second request of this test.
    script->HideNativeAd();
    EXPECT_FALSE(PanelShown());
    pause->SetActive(false);
    Seconds(2.0);  // the ad the hide asked for arrives while the canvas is off
    EXPECT_FALSE(PanelShown());
    // A copy, since the label is rewritten when the held ad is shown.
    const std::string before = script->Headlilne->text;
    // The level-up panel is switched on under a parent that is still off, so it becomes visible
    // together with the completed panel.
    levelUp->SetActive(true);
    complete->SetActive(true);
    Seconds(2.0 / 60.0);  // the enabler, then the script's first frame
    EXPECT_TRUE(PanelShown());
    EXPECT_NE(script->Headlilne->text, before) << "the held ad is the next card";
    // One request for the first showing, one for the hide and one that comes with the second
    // enable.
    EXPECT_EQ(service->Requests(), 3);
}

TEST_F(NativeAdTest, TheCanvasStaysOnUntilTheLastOverlayGoes)
{
    pause->SetActive(true);
    complete->SetActive(true);
    Seconds(0.1);
    // One of two overlays goes. The canvas must not blink off here, as a second enable would show
    // up in the request count at the end.
    pause->SetActive(false);
    Seconds(0.1);
    EXPECT_TRUE(canvas->ActiveSelf());
    complete->SetActive(false);
    Seconds(0.1);
    EXPECT_FALSE(canvas->ActiveSelf());
    EXPECT_EQ(service->Requests(), 1) << "the canvas was switched on once";
}

TEST(NativeAdServiceTest, WithAdsOffEveryLoadFails)
{
    Engine world;
    GameSettings settings;
    settings.promotedPackages = {"a.b", "c.d", "e.f"};
    OfflineNativeAdService service(world, settings, false);
    world.AddFramePoller([&] { service.Poll(); });
    int loaded = 0;
    int failed = 0;
    auto loader = service.CreateUnifiedLoader("unit");
    // Both handlers are bound before LoadAd, so no outcome can be missed.
    loader->onUnifiedNativeAdLoaded.Bind([&](NativeAdPtr) { ++loaded; });
    loader->onAdFailedToLoad.Bind([&](const std::string&) { ++failed; });
    loader->LoadAd({});
    for (int i = 0; i < 60; ++i) world.Step(kFrameTime);
    // After a second of frames the single load has ended in exactly one failure: it is reported,
    // neither dropped nor repeated.
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(failed, 1);
}

}  // namespace
}  // namespace sl::test
