/*
 * Lets a script act on the mission being played and lets the state dump describe it. The commands
 * kill, hurt, enter and leave look up the MissionManager afresh on each call; they return a reason
 * when they cannot act and nothing on success. A frame poller ties a shot tally to the level's
 * weapon roster, and the mission section combines that tally with the manager, the session and the
 * profile. The zone visit and the tally are owned by Game::Keep, which keeps the references in the
 * lambdas valid.
 */
#include <optional>
#include <string>

#include "app/Features.h"
#include "app/Game.h"
#include "profile/Session.h"
#include "kit/KitWeapons.h"
#include "kit/SoldierBody.h"
#include "kit/SoldierBrain.h"
#include "kit/SoldierSquad.h"
#include "mission/HudCompass.h"
#include "mission/MissionManager.h"
#include "platform/Colliders.h"
#include "platform/PreferencesStore.h"
#include "platform/ShooterKit.h"
#include "profile/ProfileKeys.h"

namespace sl {

namespace {

using Result = std::optional<std::string>;
using nlohmann::json;

// Null when the scene has no object of this name or the object lacks the component, so callers
// have to test it. Nothing holds the pointer between calls, so a scene change cannot leave a stale
// one behind.
MissionManager* FindManager(World& world)
{
    GameObject* o = world.Find("MissionManager");
    return o ? o->GetComponent<MissionManager>() : nullptr;
}

// Soldier I of the mission, shot or blown up through the kit's damage handling.
Result Kill(World& world, std::string_view args)
{
    // The first word is the soldier's number and the second the way, which may be left out. A
    // third word is an error.
    auto [number, rest] = script::SplitWord(args);
    auto [how, extra] = script::SplitWord(rest);
    auto index = script::ParseInteger(number);
    if (!index || !extra.empty()) return "kill: expected a soldier number and body, headshot or grenade";
    MissionManager* manager = FindManager(world);
    if (!manager || !manager->activeMission) return "kill: no mission is being played";
    // Numbers start at 1 and count the mission's children, not its soldiers: 3 reads Child(2), and
    // a child without an EnemySoldier is refused below. The test for at least 1 comes before the
    // cast, since a negative number would turn into a huge unsigned index.
    GameObject* child = *index >= 1 ? manager->activeMission->Child(static_cast<std::size_t>(*index - 1)) : nullptr;
    auto* soldier = child ? child->GetComponent<EnemySoldier>() : nullptr;
    if (!soldier) return "kill: the mission has no soldier " + std::string(number);
    if (soldier->IsDead()) return "kill: soldier " + std::string(number) + " is already dead";

    constexpr float kDeadly = 1000.0f;
    // The origin of the shot goes along with the damage; without a player object it is the zero
    // point.
    const Vec3 shooter = manager->player ? manager->player->Position() : Vec3{};
    GameObject& target = soldier->Object();
    if (how.empty() || how == "body") {
        DealDamage(target, HitZone::Torso, kDeadly, {true, shooter, false});
    } else if (how == "headshot") {
        // From close in front of the head, whatever the distance to the player.
        const Vec3 head = target.Position() + kSoldierBody[0].center + Vec3{0.0f, 0.0f, -2.0f};
        DealDamage(target, HitZone::Head, kDeadly, {true, head, false});
    } else if (how == "grenade") {
        // Zone, amount and origin are those of a body shot; only the last flag sets the grenade
        // apart.
        DealDamage(target, HitZone::Torso, kDeadly, {true, shooter, true});
    } else {
        // The way is checked last, so an unknown word is reported only once a living soldier has
        // been found. No damage has been dealt by then.
        return "kill: the way is body, headshot or grenade";
    }
    return std::nullopt;
}

// The zone of the active objective object with this name, in the mission being played.
Collider* ObjectiveZone(World& world, std::string_view name)
{
    MissionManager* manager = FindManager(world);
    if (!manager || !manager->activeMission) return nullptr;
    GameObject* objective = manager->activeMission->FindChild(name);
    // An objective that is present but inactive counts as missing, so a script cannot enter it
    // early.
    if (!objective || !objective->ActiveInHierarchy()) return nullptr;
    // The zone is the box collider on the objective's first child, not one on the objective
    // itself.
    GameObject* zone = objective->Child(0);
    return zone ? zone->GetComponent<BoxCollider>() : nullptr;
}

// The player's shots in the level being played: fired, landed on a soldier.
struct ShotTally {
    // While this refers to a roster the tally belongs to it; once it is empty, Follow looks for
    // the next one.
    Ref<KitWeapons> roster;
    int fired = 0;
    int hits = 0;

    // A new level brings a new roster: counting starts again from it.
    void Follow(World& world)
    {
        // Follow runs every frame. Without this early return the counts would fall back to zero
        // each time.
        if (roster) return;
        KitWeapons* found = world.FindComponent<KitWeapons>("Weapons");
        if (!found) return;
        roster = found;
        // The counts are cleared when a new roster is found, not when the old one goes, so the
        // last totals stay readable in between.
        fired = 0;
        hits = 0;
        found->onShot.Bind([this](Vec3) { ++fired; });
        found->onHit.Bind([this] { ++hits; });
    }
};

json Vec3Json(Vec3 v) { return json::array({v.x, v.y, v.z}); }

json ObjectivesJson(const MissionManager& manager)
{
    // With no active mission the result is an empty array rather than null, so a reader can loop
    // over it without a test.
    json objectives = json::array();
    if (!manager.activeMission) return objectives;
    for (const ObjectiveInfo& o : MissionObjectives(*manager.activeMission))
        objectives.push_back({{"kind", ObjectiveKindName(o.kind)},
                              {"name", o.name},
                              {"position", Vec3Json(o.position)},
                              {"state", ObjectiveStateName(o.state)}});
    return objectives;
}

// What the HUD's compass marks this frame.
json MarkersJson(World& world)
{
    json markers = json::array();
    const HudCompass* compass = world.FindComponent<HudCompass>("Compass");
    if (!compass) return markers;
    for (const HudMarker& m : compass->Markers())
        markers.push_back({{"kind", HudMarkerKindName(m.kind)},
                           {"name", m.name},
                           {"position", Vec3Json(m.position)},
                           {"bearing", m.bearing},
                           {"distance", m.distance}});
    return markers;
}

std::string_view CoverName(CoverPhase phase)
{
    // There is no default label, which lets a compiler warn when a new phase is not handled. The
    // return after the switch covers a value outside the named ones.
    switch (phase) {
    case CoverPhase::Hide: return "hide";
    case CoverPhase::Peek: return "peek";
    case CoverPhase::None: return "none";
    }
    return "none";
}

// The weapon in hand.
json WeaponJson(World& world)
{
    const KitWeapons* roster = world.FindComponent<KitWeapons>("Weapons");
    const WeaponSlot* weapon = roster ? roster->Current() : nullptr;
    // Covers both a scene without a roster and a roster with no current weapon; either way the
    // dump shows null.
    if (!weapon) return nullptr;
    return {{"id", roster->currentWeapon},
            {"magazine", weapon->bulletsLeft},
            {"reserve", weapon->reserveAmmo},
            {"reloading", roster->Reloading()},
            {"aiming", roster->Aiming()}};
}

json SoldiersJson(const MissionManager& manager)
{
    json soldiers = json::array();
    if (!manager.activeMission) return soldiers;
    for (const EnemySoldier* soldier : manager.activeMission->GetComponentsInChildren<EnemySoldier>(true)) {
        const auto* brain = soldier->Object().GetComponent<SoldierBrain>();
        // Death wins over whatever state the brain still reports, and a living soldier without a
        // brain is shown as patrolling. The cover entry follows the same rule: dead or brainless
        // gives "none".
        const SoldierState state = soldier->IsDead() ? SoldierState::Dead
                                   : brain           ? brain->State()
                                                     : SoldierState::Patrol;
        soldiers.push_back({{"alive", !soldier->IsDead()},
                            {"state", SoldierStateName(state)},
                            {"cover", CoverName(brain && !soldier->IsDead() ? brain->Cover() : CoverPhase::None)},
                            {"position", Vec3Json(soldier->Object().Position())}});
    }
    return soldiers;
}

// Where `enter` found the player, for `leave`.
struct ZoneVisit {
    // Empty means that no visit is open, and `leave` is then refused.
    std::optional<Vec3> before;
};

void AddCommands(Game& game, ZoneVisit& visit)
{
    World& world = game.GetWorld();
    game.Runner().AddCommand("kill", [&world](std::string_view args) { return Kill(world, args); });
    game.Runner().AddCommand("hurt", [&world](std::string_view args) -> Result {
        auto damage = script::ParseNumber(args);
        // Zero is accepted; a negative amount is refused before the player is looked up.
        if (!damage || *damage < 0) return "hurt: expected hit points";
        MissionManager* manager = FindManager(world);
        if (!manager || !manager->Player()) return "hurt: no player in this scene";
        manager->Player()->ApplyDamage(static_cast<float>(*damage));
        return std::nullopt;
    });
    game.Runner().AddCommand("enter", [&world, &visit](std::string_view args) -> Result {
        const std::string_view name = script::Trim(args);
        Collider* zone = ObjectiveZone(world, name);
        MissionManager* manager = FindManager(world);
        // The manager needs no null test here: a zone was found only if the same lookup had just
        // returned a manager.
        if (!zone || !manager->player) return "enter: no active objective named \"" + std::string(name) + "\"";
        const Bounds b = zone->WorldBounds();
        // Only the first `enter` records the spot. After entering A and then B, one `leave` brings
        // the player back to where they stood before A.
        if (!visit.before) visit.before = manager->player->Position();
        // The middle of the box in x and z, at its lowest y: a zone from (2, 0, 4) to (6, 3, 8)
        // puts the player at (4, 0, 6).
        manager->player->SetPosition({(b.min.x + b.max.x) * 0.5f, b.min.y, (b.min.z + b.max.z) * 0.5f});
        return std::nullopt;
    });
    game.Runner().AddCommand("leave", [&world, &visit](std::string_view args) -> Result {
        if (!script::Trim(args).empty()) return "leave: takes no arguments";
        MissionManager* manager = FindManager(world);
        if (!manager || !manager->player || !visit.before) return "leave: the player is in no zone";
        manager->player->SetPosition(*visit.before);
        // Closes the visit, so a second `leave` is refused and the next `enter` records a fresh
        // spot.
        visit.before.reset();
        return std::nullopt;
    });
}

}  // namespace

void AddMissionFeatures(Game& game)
{
    ZoneVisit& visit = game.Keep(std::make_unique<ZoneVisit>());
    AddCommands(game, visit);
    ShotTally& shots = game.Keep(std::make_unique<ShotTally>());
    World& world = game.GetWorld();
    world.AddFramePoller([&shots, &world] { shots.Follow(world); });
    game.Dump().AddSection("mission", [&world, &shots]() -> json {
        MissionManager* manager = FindManager(world);
        // The mission's id is read from the preferences, so the section is null without them, just
        // as it is in a scene without a manager.
        if (!manager || !world.GetServices().prefs) return nullptr;
        const ShooterPlayer* player = manager->Player();
        // Zero stands both for a player with no hit points left and for no player at all.
        const float hitPoints = player ? player->hitPoints : 0.0f;
        return {
            {"id", ProfileInt(*world.GetServices().prefs, keys::MissionId)},
            {"killsTarget", manager->killsTarget},
            {"killsDid", manager->killsDid},
            {"headshotCounter", SessionOf(world.GetServices()).missionManager.headshotCounter},
            {"playerHitPoints", hitPoints},
            {"resultShown", manager->ResultShown()},
            {"soldiers", SoldiersJson(*manager)},
            {"player",
             {{"position", Vec3Json(manager->player ? manager->player->Position() : Vec3{})},
              {"hitPoints", hitPoints}}},
            {"shots",
             {{"fired", shots.fired},
              {"hits", shots.hits},
              {"headshots", SessionOf(world.GetServices()).missionManager.headshotCounter}}},
            {"objectives", ObjectivesJson(*manager)},
            {"weapon", WeaponJson(world)},
        };
    });
    game.Dump().AddSection("hud.markers", [&world] { return MarkersJson(world); });
}

}  // namespace sl
