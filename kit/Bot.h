#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace sl {

class World;
class GameObject;
class TouchControls;
class ShooterPlayer;
class WeaponRoster;
class SoldierSquad;
class ShooterHud;

// Plays the mission level through the input actions alone, as a person's devices do:
// it knows what the HUD shows (the enemy markers, the objectives, its health, ammunition
// and gadgets) and the level's map, hunts the soldiers along the map's floor, fights
// them, then walks to the bombs and capture points and holds them. Think runs once a
// frame; what it feeds is read on the next frame, like a finger.
class Bot {
public:
    explicit Bot(TouchControls& touch) : touch_(touch) {}

    void Think(World& world);
    // Lets go of every control it holds.
    void Release();

private:
    struct Level {
        GameObject* body = nullptr;
        ShooterPlayer* player = nullptr;
        WeaponRoster* weapons = nullptr;
        SoldierSquad* squad = nullptr;
        GameObject* mission = nullptr;
    };
    struct Target {
        GameObject* object = nullptr;
        Vec3 aimPoint;
        float distance = 0.0f;
        bool visible = false;
    };

    std::optional<Level> FindLevel(World& world);
    std::vector<Target> Enemies(World& world, const Level& level);
    std::optional<Vec3> NearestObjective(const Level& level) const;
    bool InSight(World& world, Vec3 eye, const Target& target) const;
    float Reach(const Level& level) const;
    void Fight(World& world, const Level& level, const Target& target);
    void WalkTo(World& world, const Level& level, Vec3 place, float stopWithin);
    void Aim(const Level& level, Vec3 point, float sensitivity);
    float AimError(const Level& level, Vec3 point) const;
    void Feed(std::string_view button, bool held);
    void Tap(std::string_view button);
    void Move(float forward, float strafe);
    void UseGadgets(World& world, const Level& level, const Target* target);
    void Dodge(const Level& level);
    void ChooseWeapon(World& world, const Level& level);
    Vec3 TargetVelocity(World& world, const Target& target);
    void ReloadBetweenFights(World& world, const Level& level);

    TouchControls& touch_;
    Ref<ShooterPlayer> player_;
    Ref<SoldierSquad> squad_;
    GameObject* manager_ = nullptr;  // of the squad's level
    Ref<ShooterHud> hud_;
    const GameObject* lastSeen_ = nullptr;  // the soldier in sight at the last look round
    int sightFrames_ = 0;
    std::vector<Vec3> path_;
    Vec3 pathGoal_;
    double pathTime_ = -1.0;
    double strafeFlip_ = 0.0;
    Vec3 progressMark_;  // where it last made headway, and when
    double progressTime_ = 0.0;
    float strafe_ = 1.0f;
    double lastGrenade_ = -100.0;
    double lastAdrenaline_ = -100.0;
    double lastSwitch_ = -100.0;
    double lastZoom_ = -100.0;
    double lastReload_ = -100.0;
    const GameObject* tracked_ = nullptr;  // the soldier last aimed at, where and when
    Vec3 trackedWhere_;
    double trackedTime_ = -1.0;
    bool fireHeld_ = false;
    std::vector<std::string_view> held_;
    float sensitivity_ = 1.0f;
    float aimShare_ = 1.0f;    // the sensitivity's share while aiming down the sights
    float mouseYSign_ = 1.0f;  // -1 with the mouse's y inverted
};

}  // namespace sl
