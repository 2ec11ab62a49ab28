/*
 * Runs a complete mission level without a display, so tests can act as the player and watch how
 * the mission reacts. The constructor wires the services, stores the mission number and builds the
 * level; the tests then change the world through the shooting and movement helpers and step frames
 * to let the game respond. The lookups go through the live object tree and dereference what they
 * find, so a test may only ask for things its mission really has.
 */
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "profile/Session.h"
#include "content/Scenes.h"
#include "kit/BodyPart.h"
#include "kit/Grenade.h"
#include "mission/GameMenu.h"
#include "mission/MissionManager.h"
#include "platform/ShooterKit.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "tests/support/InterstitialAsks.h"
#include "tests/support/MemoryPreferences.h"
#include "platform/FrameRate.h"

namespace sl::test {

// The real mission level, built for one mission over an in-memory profile.
struct MissionLevel {
    static constexpr float kFrame = kFrameTime;

    MemoryPreferences prefs;  // outlives the world
    InterstitialAsks ads;
    Session session;
    // Declared last, so it is destroyed before the profile, ads and session it points to.
    Engine world;

    explicit MissionLevel(int mission)
    {
        world.GetServices().session = &session;
        // The builder is handed no mission number, so the profile entry has to be written before
        // Build.
        prefs.SetInt("MissionId", mission);
        world.GetServices().prefs = &prefs;
        world.GetServices().ads = &ads;
        world.Build(BuildMissionLevel);
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Counts frames rounded to the nearest whole one, whatever pace the game clock runs at.
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
    // Game time: a killing headshot may have started bullet time.
    void GameSeconds(double s)
    {
        // The small slack keeps a rounding error in the game clock from costing one more frame.
        // The loop needs a clock that moves forward.
        const double until = world.Time() + s - 1e-6;
        while (world.Time() < until) world.Step(kFrame);
    }

    GameObject& Named(std::string_view path) const
    {
        // "Root/child/child": children found active or not.
        GameObject* o = nullptr;
        std::size_t start = 0;
        while (start <= path.size()) {
            // Without a further slash the end is the length of the path, which makes this the last
            // part. For "Sounds/_Time" the ends are 6 and 12, and the start then moves to 13 and
            // stops the loop.
            const std::size_t end = std::min(path.find('/', start), path.size());
            const std::string_view name = path.substr(start, end - start);
            if (!o) {
                for (auto& root : world.Roots())
                    if (root->Name() == name) o = root.get();
            } else {
                o = o->FindChild(name);
            }
            // Checked after each part, so a missing object stops the test with the full path and
            // the next lookup does not go through null.
            if (!o) throw std::runtime_error("no object " + std::string(path));
            start = end + 1;
        }
        return *o;
    }

    MissionManager& Manager() const { return *Named("MissionManager").GetComponent<MissionManager>(); }
    GameMenu& Menu() const { return *Named("_GameMenu").GetComponent<GameMenu>(); }
    // A mission number outside the campaign leaves this pointer null, so this and the helpers
    // built on it need a real mission.
    GameObject& Content() const { return *Manager().activeMission; }
    // Soldiers are numbered from 1 and must come first among the content's children, ahead of the
    // objectives.
    EnemySoldier& Soldier(int i) const { return *Content().Child(i - 1)->GetComponent<EnemySoldier>(); }
    BodyPart& Part(int soldier, const char* name) const
    {
        return *Soldier(soldier).Object().Child(0)->FindChild(name)->GetComponent<BodyPart>();
    }
    ShooterPlayer& Player() const { return *Manager().Player(); }
    GameObject& PlayerBody() const { return *Manager().player; }
    GameObject& ResultScreen() const { return *Manager().missionCompleted; }
    std::string KillLabel() const { return Menu().kills->text; }
    std::string Clock() const { return Menu().time->text; }
    Label& ClockLabel() const { return *Menu().time; }

    void ShootBody(int soldier) { Part(soldier, "Torso").TakeHit({1000.0f, true, PlayerBody().Position(), false}); }
    void ShootHead(int soldier)
    {
        BodyPart& head = Part(soldier, "Head");
        // The shot comes from two units in front of the head, inside the headshot range; from
        // further off it would be an ordinary kill.
        head.TakeHit({1000.0f, true, head.Centre() + Vec3{0.0f, 0.0f, -2.0f}, false});
    }
    void KillAll()
    {
        for (int i = 1; i <= Manager().killsTarget; ++i)
            if (!Soldier(i).IsDead()) ShootBody(i);
    }

    GameObject& Objective(std::string_view name) const { return *Content().FindChild(name); }
    // Stands the player in (or takes it out of) an objective's zone; triggers fire next frame.
    void Enter(std::string_view name)
    {
        GameObject& zone = *Objective(name).Child(0);
        PlayerBody().SetPosition(zone.Position());
    }
    // Moves the player fifty units up from wherever it stands, to get clear of the zone without
    // touching the horizontal position.
    void Leave() { PlayerBody().SetPosition(PlayerBody().Position() + Vec3{0.0f, 50.0f, 0.0f}); }
    Image& Progress(std::string_view panel) const
    {
        return *Named("_GameMenu/" + std::string(panel) + "/Progress").GetComponent<Image>();
    }
};

}  // namespace sl::test
