#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Ballistics.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sequence.h"
#include "platform/Widgets.h"
#include "platform/GunCount.h"

namespace sl {

class GameObject;

// The roles of the first-person shooter kit that game code relies on. The kit (kit/)
// implements them; game code reads and sets only what is declared here.

inline constexpr float kFullHitPoints = 100.0f;
inline constexpr int kEnemyLayer = 13;             // soldiers' hit boxes; the auto-fire ray looks for it
inline constexpr int kGrenadeWeapon = 13;          // roster index of the grenade weapon
inline constexpr int kRosterSize = kGunCount + 2;  // index n is weapon n; index 0 is the empty hand
inline constexpr int kPlayerLayer = 8;             // the player's capsule: rays cast from the player skip it

// Where a hit lands on a soldier; the player has one zone, the body.
enum class HitZone { Head, Torso, Legs };

// What one of the player's shots did, for the hit marker at the crosshair: the strongest of its pellets.
enum class HitMark { Body, Head, Kill };

// What took the player's hit points, as the failure panel tells it.
enum class DamageCause { None, Soldier, Grenade, Fall };

// Who dealt a hit, and how.
struct DamageSource {
    bool byPlayer = false;  // the player fired or threw it
    Vec3 position;          // where the shooter stood
    bool explosion = false;
    bool located = false;  // `position` is where it came from; a fall or the level's pad has no such place
    DamageCause cause = DamageCause::None;  // for hits on the player
    std::optional<Vec3> point{};            // where a shot struck, when it is known
};

// The one way damage enters the kit, for shots, explosions, the level and scripts alike:
// `target` is a soldier's root object or the player's body. A target that is neither,
// or a soldier without that zone, takes nothing.
void DealDamage(GameObject& target, HitZone zone, float amount, const DamageSource& source);

// The player: hit points and the kit's own health and ammunition labels.
class ShooterPlayer : public Component {
public:
    float hitPoints = kFullHitPoints;
    std::string healthLabel = "Health : 100";  // "Health : " + `Health()`
    std::string ammoLabel = "Ammo : 0 / 0";    // "Ammo : " + magazine + " / " + reserve
    bool zoomed = false;
    bool restarting = false;
    // The cause of the last hit that came through DealDamage.
    DamageCause lastDamage = DamageCause::None;

    // Bullet time: the game runs at this scale for this many real seconds.
    float slowMotionScale = 0.35f;
    float slowMotionLength = 1.0f;

    // Hurt by a shot from this place (the HUD shows where from).
    Event<Vec3> onShotAt;

    // Takes damage; the health label follows. Hit points never go below 0.
    void ApplyDamage(float damage);
    // Rewrites the health label from the hit points.
    void ShowHealth();
    // The hit points in whole points, as the health label and the HUD show them.
    int Health() const;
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
    int bulletsLeft = 0;    // rounds left in the magazine
    Ballistics ballistics;  // the weapon table's row, as the kit fires it

    // Where the weapon points: its object's forward direction.
    Vec3 Direction() const;
};

// The player's weapons in a fixed order: index n is weapon n, index 13 the grenade weapon.
// The kit's roster (kit/KitWeapons) fires and reloads them.
class WeaponRoster : public Component {
public:
    std::vector<WeaponSlot*> weapons;
    int firstWeapon = 3;  // held when the level starts
    int currentWeapon = 0;
    ShooterPlayer* player = nullptr;  // whose ammunition label shows the current weapon
    // Each shot that lands on a soldier, once however many pellets struck.
    Event<HitMark> onHitMark;

    WeaponSlot* Slot(int index) const;
    WeaponSlot* Current() const { return Slot(currentWeapon); }
    // Puts weapon n in hand when it is owned; returns whether it is in hand now.
    bool Select(int weapon);
    // The next (step 1) or previous (step -1) owned weapon of 1 to 12, wrapping round.
    void SelectNext(int step);
    virtual bool Reloading() const { return false; }
    // Aiming down the sights, or through the scope.
    virtual bool Aiming() const { return false; }

protected:
    // Only the first weapon is out when the level starts.
    void Start() override;
    // Another weapon came into hand.
    virtual void OnWeaponChanged() {}
};

// What the kit reads from the HUD; the HUD object carries it under kObjectName.
class ShooterHud : public Component {
public:
    static constexpr const char* kObjectName = "_GameMenu";

    // True while the HUD's aim ray is on an enemy.
    virtual bool AutoFireOnTarget() const = 0;
    // True while the sniper scope overlay is showing.
    virtual bool ScopeShowing() const = 0;
};

// The kit's per-frame input reading (kit/KitInput): what game code takes from it.
// It sits on the player's object, ahead of the roster.
class ShooterInput : public Component {
public:
    // Set by the HUD only, while the sniper reloads by itself; the kit reloads while it holds.
    bool reload = false;
    // This frame's movement: x to the right, y forward, each -1 to 1.
    Vec2 move;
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
    // Walks the route by itself; cleared when the kit's soldier behaviour steers it.
    bool walksRoute = true;
    // The last sign the player had of him (seen, heard firing, heard close by): when, in game
    // time (negative: none yet), and where he was. The kit's soldier behaviour writes it.
    double noticedAt = -1.0;
    Vec3 noticedWhere;
    // The last hit that reached him: the part it struck and where, in world space (a blast or
    // a hit of unknown place: that part's middle), and how many hits so far.
    HitZone lastHitZone = HitZone::Torso;
    Vec3 lastHitPoint;
    int hitsTaken = 0;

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
