#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/_AdsManager.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "menus/InventoryMenu.h"
#include "menus/MissionsMenu.h"
#include "menus/RewardSchedule.h"
#include "menus/SettingsMenu.h"
#include "menus/WeaponsMenu.h"
#include "menus/_MainMenu.h"
#include "mission/MissionCompleted.h"
#include "platform/AdMediation.h"
#include "platform/Animation.h"
#include "platform/DisplayState.h"
#include "platform/LocalClock.h"
#include "platform/TraceLog.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "profile/Session.h"
#include "tests/support/FixedClock.h"
#include "tests/support/MemoryPreferences.h"
#include "platform/FrameRate.h"

namespace sl::test {

// Where the menu scene keeps the parts its screens use, as child positions counted from 0.
// The screens are handed these parts by the scene builder; the tests hold the builder to
// the positions.
namespace layout {
// Of the main menu: the elements the fade-in animates, in the order it plays them.
inline constexpr std::size_t kAnimatedElements[] = {0, 5, 2, 3, 4};
// Of a mission button.
inline constexpr std::size_t kHighlightChildren[] = {0, 1, 2};
inline constexpr std::size_t kNotWonMarkerChild = 4;
inline constexpr std::size_t kLockChild = 6;
// Of the missions menu; the loading panel is second to last.
inline constexpr std::size_t kContentChild = 0;
inline constexpr std::size_t kFadeElementChild = 2;
// Of the weapon icon's parent.
inline constexpr std::size_t kNotOwnedNoticeChild = 2;
}  // namespace layout

// Ads on demand: an interstitial and a video are ready when the test says so; shows are counted.
class FakeAds : public AdMediation {
public:
    bool interstitialReady = true;
    bool videoAvailable = false;
    int interstitialsShown = 0;
    int videosShown = 0;

    void Init(const std::string&, const std::vector<AdUnit>&) override {}
    void LoadBanner(BannerSize, BannerPosition) override {}
    void DisplayBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    void LoadInterstitial() override {}
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial() override { ++interstitialsShown; }
    bool IsRewardedVideoAvailable() override { return videoAvailable; }
    void ShowRewardedVideo() override { ++videosShown; }
    void OnApplicationPause(bool) override {}
};

// The real menu scene on a memory profile and a set date, on a fresh session, with every screen
// entry recorded from the trace.
struct MenuSceneFixture : ::testing::Test {
    MemoryPreferences prefs;
    FixedClock clock;
    FakeAds ads;
    Session session;  // outlives the world
    DisplayState display;
    std::vector<std::string> entered;
    TraceLog trace{[this](const std::string& line) {
        if (line.starts_with("screen ")) entered.push_back(line.substr(7));
    }};
    Engine world;

    MenuSceneFixture()
    {
        world.GetServices().session = &session;
        world.GetServices().ads = &ads;
        world.GetServices().prefs = &prefs;
        world.GetServices().clock = &clock;
        world.GetServices().display = &display;
        world.GetServices().trace = &trace;
        RegisterScenes(world);
    }
    ~MenuSceneFixture() override { world.GetServices().ads = nullptr; }

    // A player past the first run who has claimed today's reward: the scene starts on the main menu.
    void ReturningPlayer()
    {
        prefs.SetString("WelcomeMenu", "Showed");
        prefs.SetString("RewardsMenu", "Showed");
        prefs.SetString("Weapon1", "Unlocked");
        prefs.SetString("Weapon3", "Unlocked");
        prefs.SetInt("Date", DateStamp(clock.today));
        prefs.SetInt("Day", 1);
        prefs.SetString("Day1 Reward", "Received");
    }

    void Load() { world.LoadSceneNow(kMenuScene); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) world.Step(kFrameTime);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // By name: the promotion loaders' root, kept across scene loads, comes first after a reload.
    GameObject& Canvas() const
    {
        for (auto& root : world.Roots())
            if (root->Name() == "Canvas") return *root;
        return *world.Roots().front();
    }
    GameObject& Panel(const std::string& name) const { return *Canvas().FindChild(name); }
    // The one enabled panel's name ("" when none or several are).
    std::string ActiveScreen() const
    {
        std::string active;
        for (auto& panel : Canvas().Children()) {
            if (!panel->ActiveSelf()) continue;
            if (!active.empty()) return "";
            active = panel->Name();
        }
        return active;
    }

    Button* FindButton(const std::string& name) const
    {
        GameObject* object = world.Find(name);
        return object ? object->GetComponent<Button>() : nullptr;
    }
    // Presses the active button of that name as a player would; false when it can't be pressed.
    bool Click(const std::string& name)
    {
        Button* button = FindButton(name);
        return button && button->Click();
    }
    std::string Text(const std::string& name) const
    {
        GameObject* object = world.Find(name);
        Label* label = object ? object->GetComponent<Label>() : nullptr;
        return label ? label->text : "<no label " + name + ">";
    }
    const std::string& LastClip(GameObject& object) const { return object.GetComponent<Animation>()->LastPlayed(); }

    // Goes from the main menu to a screen and lets its fade-in finish.
    void Open(const std::string& mainMenuButton)
    {
        ASSERT_TRUE(Click(mainMenuButton)) << mainMenuButton;
        Seconds(0.5);
    }
};

}  // namespace sl::test
