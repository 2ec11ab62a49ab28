/*
 * Builds a small level around the result screen and records what the screen sends out, so tests
 * can drive it frame by frame. SetUp hooks the in-memory services into the engine, Load registers
 * and builds a level from an EndedMission, and Finish then activates the screen. Each Finish
 * rebuilds the level and repoints the raw pointers into it, while profile, session and recorders
 * carry over within one test. Results are read back through the widgets, the profile and the
 * recorded calls.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "profile/Session.h"
#include "content/ResultScreen.h"
#include "mission/DiffuseBomb.h"
#include "mission/CapturePoint.h"
#include "mission/GameMenu.h"
#include "mission/MissionCompleted.h"
#include "mission/MissionManager.h"
#include "platform/Analytics.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/GameSettings.h"
#include "platform/ShooterKit.h"
#include "platform/TraceLog.h"
#include "platform/UrlOpener.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "profile/ProfileKeys.h"
#include "tests/support/MemoryPreferences.h"
#include "platform/FrameRate.h"

namespace sl::test {

// A level as the result screen sees it once the mission is over.
struct EndedMission {
    // The defaults describe a win: a campaign mission, hit points above one and time left on the
    // clock. Tests use designated initializers, which must follow the order of these fields.
    int missionId = 8;
    int soldiers = 3;
    int bombs = 0;
    int points = 0;
    int headshots = 0;
    float hitPoints = 64.0f;
    std::string clock = "1:30";
};

// Keeps the events in the order they were sent. Nothing empties the list between missions, so a
// test that finishes several has to clear it.
struct RecordingAnalytics : Analytics {
    struct Sent {
        std::string name;
        std::vector<AnalyticsParameter> values;
    };
    void CustomEvent(const std::string& name, const std::vector<AnalyticsParameter>& values) override
    {
        sent.push_back({name, values});
    }
    std::vector<Sent> sent;
};

// Notes the address whether or not the browser is said to open, so a failed attempt still counts
// as one entry.
struct RecordingOpener : UrlOpener {
    void OpenUrl(const std::string& address) override { opened.push_back(address); }
    // As a desktop whose browser does or does not come up.
    void OpenUrlThen(const std::string& address, std::function<void(bool)> done) override
    {
        OpenUrl(address);
        // The callback hears the outcome before the failure event is raised, and it may be empty.
        if (done) done(opens);
        if (!opens) failed.Raise();
    }
    std::vector<std::string> opened;
    bool opens = true;
};

// Scene 0 is an empty menu, scene 1 a level holding the result-screen template, a player
// rig with a grenade slot, the clock and the mission content, all at rest.
class ResultScreenTest : public ::testing::Test {
protected:
    static constexpr float kFrame = kFrameTime;

    void SetUp() override
    {
        // The engine is given plain pointers to the fixture's members, so these must be set before
        // a level is loaded and must outlive the world.
        world.GetServices().session = &session;
        world.GetServices().prefs = &prefs;
        world.GetServices().analytics = &analytics;
        world.GetServices().urlOpener = &opener;
        settings.storeAddress = "https://store.example";
        settings.packageId = "com.example.strikeline";
        world.GetServices().settings = &settings;
        world.GetServices().trace = &trace;
        prefs.SetString(keys::RateUs, "Rated");  // the prompt has tests of its own
    }

    void Load(const EndedMission& mission)
    {
        // The mission number goes into the profile before the scene is built, so code that reads
        // it while the level comes up finds the right one.
        prefs.SetInt(keys::MissionId, mission.missionId);
        // The menu is registered on the first load only. Scene 1 is registered again on each load,
        // because its builder holds its own copy of that mission's data.
        if (world.SceneCount() == 0) world.RegisterScene(0, [](World& w) { w.CreateRoot("Menu"); });
        world.RegisterScene(1, [this, mission](World& w) { BuildLevel(w, mission); });
        world.LoadSceneNow(1);
        // The session outlives the scene, so the counter is set anew here and headshots of an
        // earlier mission cannot leak into this tally. It has to happen before the screen is
        // activated.
        session.missionManager.headshotCounter = mission.headshots;
    }

    // Loads the level and lets the manager's ending activate the screen.
    void Finish(const EndedMission& mission)
    {
        Load(mission);
        screen->Object().SetActive(true);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    // Adding a half rounds to the nearest frame: a quotient of 29.99 would be cut to 29 by the
    // cast alone, but gives 30 this way.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    bool Leavable() const { return screen->_home->interactable && screen->_continue->interactable; }
    // Runs until "Home" and "Continue" can be used; false if that never happens.
    bool RunToEnd(double limitSeconds = 30.0)
    {
        // The buttons are checked before each step, so a screen that can already be left runs no
        // further frame, and the frame limit ends the wait if they stay locked.
        for (int i = 0; i < static_cast<int>(limitSeconds / kFrame) && !Leavable(); ++i) world.Step(kFrame);
        return Leavable();
    }

    Button* ButtonNamed(const std::string& name) const
    {
        for (Button* button : screen->Object().GetComponentsInChildren<Button>(true))
            if (button->Object().Name() == name) return button;
        return nullptr;
    }
    bool Click(const std::string& name) const
    {
        Button* button = ButtonNamed(name);
        // False means either that no such button exists or that the button refused the press.
        return button && button->Click();
    }

    static bool Shown(const GameObject* object) { return object && object->ActiveInHierarchy(); }
    // These lookups go by child position, so they depend on the order in which BuildResultScreen
    // creates its children. Reordering them makes the tests read other objects.
    GameObject* Card() const { return screen->Object().Child(1)->Child(0); }
    GameObject* TallyBoard() const { return screen->Object().Child(0); }
    std::string Title() const { return TallyBoard()->Child(0)->Child(0)->Child(0)->GetComponent<Label>()->text; }
    SoundSource* Sound(const std::string& name) const
    {
        GameObject* object = screen->Object().FindChild(name);
        return object ? object->GetComponent<SoundSource>() : nullptr;
    }
    // The mark has to stay the last child of the board. Its own flag is read, so the answer does
    // not depend on whether the board is visible.
    bool FailureMarkShown() const { return TallyBoard()->Child(TallyBoard()->ChildCount() - 1)->ActiveSelf(); }

    MemoryPreferences prefs;
    RecordingAnalytics analytics;
    RecordingOpener opener;
    GameSettings settings;
    Session session;
    std::vector<std::string> traces;
    // Declared after the list its callback writes to, and before the world, which is destroyed
    // first because members go in reverse order.
    TraceLog trace{[this](const std::string& line) { traces.push_back(line); }};
    Engine world;
    MissionCompleted* screen = nullptr;
    ShooterPlayer* shooter = nullptr;
    GameMenu* hud = nullptr;
    WeaponSlot* grenadeSlot = nullptr;
    Label* clock = nullptr;

private:
    void BuildLevel(World& w, const EndedMission& mission)
    {
        GameObject& root = w.CreateRoot("Level");
        GameObject& rig = root.CreateChild("PlayerRig");
        GameObject& body = rig.CreateChild("Body");
        shooter = &body.AddComponent<ShooterPlayer>();
        shooter->hitPoints = mission.hitPoints;
        shooter->ShowHealth();
        WeaponRoster& roster = rig.AddComponent<WeaponRoster>();
        for (int i = 0; i < kRosterSize; ++i)
            roster.weapons.push_back(&rig.CreateChild("Weapon" + std::to_string(i)).AddComponent<WeaponSlot>());
        grenadeSlot = roster.Slot(kGrenadeWeapon);
        // The slot starts from the profile's count. Otherwise the HUD, which copies the slot into
        // the profile, would overwrite the number a test has stored.
        grenadeSlot->reserveAmmo = ProfileInt(prefs, keys::Grenade);

        clock = &root.CreateChild("Clock").AddComponent<Label>();
        clock->text = mission.clock;

        // The manager stays at rest: the screen only reads its fields and content objects.
        GameObject& missions = root.CreateChild("Missions", false);
        MissionManager& manager = missions.AddComponent<MissionManager>();
        manager.player = &body;
        manager.time = clock;
        // Empty missions are created up to the wanted one, so mission n sits at child n - 1:
        // mission 8 gets seven empty siblings before it. Mission 61 stops at sixty empty children
        // and so has no content of its own, and mission 0 gets a single empty one.
        for (int m = 1; m <= std::max(mission.missionId, 1) && m <= 60; ++m) {
            GameObject& content = missions.CreateChild("Mission" + std::to_string(m), false);
            if (m != mission.missionId) continue;
            for (int i = 0; i < mission.soldiers; ++i) content.CreateChild("Soldier").AddComponent<EnemySoldier>();
            for (int i = 0; i < mission.bombs; ++i)
                content.CreateChild("Bomb", false).CreateChild("Zone").AddComponent<DiffuseBomb>();
            for (int i = 0; i < mission.points; ++i)
                content.CreateChild("CapturePointA", false).CreateChild("Zone").AddComponent<CapturePoint>();
        }

        // A live HUD: it reads the player's health and copies the grenade slot into "Grenade"
        // every frame, as in the level.
        hud = &root.CreateChild("Hud").AddComponent<GameMenu>();
        hud->player = shooter;
        hud->weapons = &roster;

        // Created inactive so that the screen does not open while the level is still being put
        // together; Finish activates it once everything it reads is in place.
        GameObject& screenObject = root.CreateChild("MissionCompleted", false);
        screen = &BuildResultScreen(screenObject, &manager, hud);
        manager.missionCompleted = &screenObject;
    }
};

}  // namespace sl::test
