#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sequence.h"
#include "platform/Widgets.h"

namespace sl {

class GameObject;

// The roles of the first-person shooter kit that game code relies on. The kit (kit/)
// implements them; game code reads and sets only what is declared here.

inline constexpr float kFullHitPoints = 100.0f;
inline constexpr int kEnemyLayer = 13;     // soldiers' hit boxes; the auto-fire ray looks for it
inline constexpr int kGrenadeWeapon = 13;  // roster index of the grenade weapon
inline constexpr int kRosterSize = 14;     // index n is weapon n; index 0 is the empty hand

// The player: hit points and the kit's own health and ammunition labels.
class ShooterPlayer : public Component {
public:
    float hitPoints = kFullHitPoints;
    std::string healthLabel = "Health : 100";  // "Health : " + hit points
    std::string ammoLabel = "Ammo : 0 / 0";    // "Ammo : " + magazine + " / " + reserve
    bool zoomed = false;
    bool restarting = false;

    // Bullet time: the game runs at this scale for this many real seconds.
    float slowMotionScale = 0.35f;
    float slowMotionLength = 1.0f;

    // Takes damage; the health label follows. Hit points never go below 0.
    void ApplyDamage(float damage);
    // Rewrites the health label from the hit points.
    void ShowHealth();
    // Starts bullet time with this chance (0 to 1), unless it already runs.
    void StartSlowMotion(float chance);
    bool SlowMotionActive() const { return slowMotion_; }

private:
    Sequence SlowMotion();
    bool slowMotion_ = false;
};

// One weapon the player can carry; its object's second child is the weapon's model.
class WeaponSlot : public Component {
public:
    bool owned = false;
    int reserveAmmo = 0;
    int bulletsLeft = 0;  // rounds left in the magazine
    int magazineSize = 0;
    float damage = 0.0f;

    // Where the weapon points: its object's forward direction.
    Vec3 Direction() const;
};

// The player's weapons in a fixed order: index n is weapon n, index 13 the grenade weapon.
class WeaponRoster : public Component {
public:
    std::vector<WeaponSlot*> weapons;
    int firstWeapon = 3;     // held when the level starts
    int currentWeapon = 0;
    ShooterPlayer* player = nullptr;  // whose ammunition label shows the current weapon

    WeaponSlot* Slot(int index) const;
    WeaponSlot* Current() const { return Slot(currentWeapon); }

protected:
    void Start() override;
    void Update() override;

private:
    int shownMagazine_ = -1;
    int shownReserve_ = -1;
};

// An enemy soldier. It walks its patrol route, a waypoint group whose children are the
// waypoints in order, and loops back to the first. Its root object stays active after
// death (the kill counter counts soldiers on active objects); its first child is the
// body and a later child the navigation marker.
class EnemySoldier : public Component {
public:
    float hitPoints = kFullHitPoints;
    GameObject* patrolRoute = nullptr;
    float walkSpeed = 1.5f;  // units a second

    // Raised once, when the hit points first reach 0 or below, before the death is played.
    Event<> onDeath;
    // Raised by the head part for a killing headshot.
    Event<> onKillingHeadshot;

    // The kit's damage handling: a hit that brings the hit points to 0 or below kills.
    void ApplyDamage(float damage);
    bool IsDead() const { return dead_; }
    bool DeathPlayed() const { return deathPlayed_; }
    // The waypoint it walks to, as a child index of the route.
    int NextWaypoint() const { return nextWaypoint_; }

protected:
    void Update() override;

private:
    void PlayDeath();
    const GameObject* walkedRoute_ = nullptr;
    int nextWaypoint_ = 0;
    bool dead_ = false;
    bool deathPlayed_ = false;
};

}  // namespace sl
