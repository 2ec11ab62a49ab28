#pragma once

#include <string_view>
#include <vector>

#include "kit/NavMesh.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"

class dtCrowd;

namespace sl {

class GameObject;
class ShooterPlayer;
class KitWeapons;
class SoldierBrain;

enum class SoldierState { Patrol, Suspicious, Attack, Search, Dead };
std::string_view SoldierStateName(SoldierState state);

// Something soldiers can hear: a shot or an explosion, heard within the radius.
struct Noise {
    Vec3 where;
    float radius = 0.0f;
};

// Somewhere soldiers keep away from: a live grenade.
struct Danger {
    Vec3 where;
    float radius = 0.0f;
    bool byPlayer = true;  // soldiers keep clear of the player's grenades; their own fly at him
};

// What the level's soldiers share: the floor they walk on (built from the map's solid
// boxes when the level loads), the crowd that steers them round each other and the
// crates, what was heard and what to flee, and where the player is. One per level,
// ahead of the soldiers in scene order.
class SoldierSquad : public Component {
public:
    static constexpr const char* kObjectName = "Map";  // the squad sits on the level's map
    // The map's boxes so tagged block the way and the shots, but no soldier runs to hide behind them.
    static constexpr const char* kNoCoverTag = "NoCover";
    static constexpr int kMaxAgents = 32;
    static constexpr float kShotHeard = 35.0f;  // how far a shot carries
    static constexpr float kExplosionHeard = 60.0f;

    GameObject* map = nullptr;  // whose solid boxes make the floor and the cover
    ShooterPlayer* player = nullptr;
    KitWeapons* weapons = nullptr;  // the player's shots are heard
    // The squad throws one grenade at a time, with a pause between (game time).
    double nextGrenadeAt = 0.0;

    ~SoldierSquad() override;

    const NavMesh& Nav() const { return nav_; }
    // Boxes low enough to shoot over, for taking cover behind.
    const std::vector<Bounds>& Cover() const { return cover_; }

    // Every grenade that goes off in the level, where it lies.
    Event<Vec3> onExplosion;
    // A soldier's grenade that has come down, where it lies, once a grenade: the player's warning.
    Event<Vec3> onGrenadeLanded;

    void Hear(const Noise& noise) { pendingNoises_.push_back(noise); }
    // What was heard during the last frame.
    const std::vector<Noise>& Noises() const { return noises_; }
    void Warn(const Danger& danger) { pendingDangers_.push_back(danger); }
    const std::vector<Danger>& Dangers() const { return dangers_; }

    // A soldier who sees the player calls the others near it.
    void Alert(const SoldierBrain& caller, Vec3 playerPosition, float radius);
    void Join(SoldierBrain& brain);

    bool PlayerAlive() const;
    Vec3 PlayerPosition() const;
    Vec3 PlayerVelocity() const { return playerVelocity_; }

    // The crowd: an agent per walking soldier. Without a floor agents walk straight.
    int AddAgent(Vec3 at);
    void RemoveAgent(int agent);
    void MoveAgent(int agent, Vec3 target, float speed);
    void StopAgent(int agent);
    Vec3 AgentPosition(int agent) const;
    Vec3 AgentVelocity(int agent) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct Walker {
        bool used = false;
        Vec3 position;
        Vec3 target;
        Vec3 velocity;
        float speed = 0.0f;
        bool moving = false;
    };

    void BuildFloor();
    void StepWalkers(float dt);
    void StepCrowd(float dt);
    void TrackPlayer(float dt);

    NavMesh nav_;
    dtCrowd* crowd_ = nullptr;
    float crowdBehind_ = 0.0f;  // game seconds since the crowd's last step
    bool crowdDue_ = false;     // an agent was given a new target or stopped since
    std::vector<Walker> walkers_;
    std::vector<Bounds> cover_;
    std::vector<Noise> noises_;
    std::vector<Noise> pendingNoises_;
    std::vector<Danger> dangers_;
    std::vector<Danger> pendingDangers_;
    std::vector<Ref<SoldierBrain>> members_;
    Vec3 lastPlayerPosition_;
    Vec3 playerVelocity_;
    bool playerTracked_ = false;
};

}  // namespace sl
