// The mission level (build index 1): the map, the player rig, the spawn points and
// waypoint groups, the mission manager with the 60 missions' soldiers and objectives,
// the HUD and the hidden result screen. Components find each other by child position
// and by name, so the order of children here is part of the contract.

#include <string>

#include "ads/_AdsManager.h"
#include "content/LevelLayout.h"
#include "content/ResultScreen.h"
#include "content/Scenes.h"
#include "kit/BodyPart.h"
#include "mission/CapturePoint.h"
#include "mission/DiffuseBomb.h"
#include "mission/GameMenu.h"
#include "mission/MissionCatalogue.h"
#include "mission/MissionManager.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Colliders.h"
#include "platform/ShooterKit.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl {

namespace {

// Objects made here that later builders wire together.
struct Hud {
    GameMenu* menu = nullptr;
    Label* kills = nullptr;
    Label* time = nullptr;
    GameObject* crosshair = nullptr;
    GameObject* headshotImage = nullptr;
    GameObject* notificationBar = nullptr;
    GameObject* defusePanel = nullptr;
    GameObject* capturePanel = nullptr;
    GameObject* missionCompleted = nullptr;
};

struct PlayerRig {
    GameObject* body = nullptr;
    ShooterPlayer* player = nullptr;
};

// The layout's entry i, or the fallback when the data is short.
template <class T>
const T& At(const std::vector<T>& list, std::size_t i, const T& fallback)
{
    return i < list.size() ? list[i] : fallback;
}

Image& AddImage(GameObject& o, World& world, const std::string& picture)
{
    auto& image = o.AddComponent<Image>();
    image.picture = world.GetResources().LoadPicture(picture);
    return image;
}

void AddSolid(GameObject& parent, const LevelBox& box)
{
    GameObject& o = parent.CreateChild(box.name);
    o.transform.localPosition = box.center;
    o.AddComponent<BoxCollider>().size = box.size;
}

void BuildMap(World& world, const LevelLayout& layout)
{
    GameObject& map = world.CreateRoot("Map");
    AddSolid(map, layout.ground);
    for (const auto* group : {&layout.walls, &layout.buildings, &layout.cover})
        for (const LevelBox& box : *group) AddSolid(map, box);
}

void BuildSounds(World& world)
{
    struct NamedSound {
        const char* name;
        bool loop;
    };
    // "_Time" ticks through the last minute and "_DiffuseBomb"/"_CapturePoint" run while a
    // ring fills, so they loop until stopped.
    constexpr NamedSound kSounds[] = {
        {"_Health", false}, {"_Time", true}, {"_CaptureObjective", false}, {"_DiffuseBomb", true}, {"_CapturePoint", true},
    };
    GameObject& sounds = world.CreateRoot("Sounds");
    for (const NamedSound& s : kSounds) {
        auto& source = sounds.CreateChild(s.name).AddComponent<SoundSource>();
        source.clip = world.GetResources().LoadSound(std::string("Sounds/GamePlay/") + s.name);
        source.loop = s.loop;
    }
}

PlayerRig BuildPlayer(World& world)
{
    GameObject& rig = world.CreateRoot("PlayerRig");
    GameObject& body = rig.CreateChild("PlayerBody");
    auto& player = body.AddComponent<ShooterPlayer>();
    auto& capsule = body.AddComponent<CapsuleCollider>();
    capsule.center = {0.0f, 1.0f, 0.0f};

    GameObject& weapons = body.CreateChild("Weapons");
    weapons.transform.localPosition = {0.0f, 1.6f, 0.0f};
    auto& roster = weapons.AddComponent<WeaponRoster>();
    roster.player = &player;
    for (int n = 0; n < kRosterSize; ++n) {
        GameObject& weapon = weapons.CreateChild("Weapon" + std::to_string(n));
        weapon.CreateChild("Muzzle");
        weapon.CreateChild("Model");
        roster.weapons.push_back(&weapon.AddComponent<WeaponSlot>());
    }
    return {&body, &player};
}

GameObject& BuildSpawnPoints(World& world, const LevelLayout& layout)
{
    GameObject& container = world.CreateRoot("SpawnPoints");
    const SpawnPlace origin;
    for (int n = 1; n <= kMissionRows; ++n) {
        const SpawnPlace& place = At(layout.spawnPoints, static_cast<std::size_t>(n - 1), origin);
        GameObject& spawn = container.CreateChild("SpawnPoint" + std::to_string(n));
        spawn.transform.localPosition = place.position;
        spawn.transform.localEulerAngles = {0.0f, place.yaw, 0.0f};
    }
    return container;
}

// Group g is child g - 1; group 39 is built like the others though no mission uses it.
GameObject& BuildWaypoints(World& world, const LevelLayout& layout)
{
    GameObject& container = world.CreateRoot("WayPoints");
    const std::vector<Vec3> atOrigin{Vec3{}};
    for (int g = 1; g <= 60; ++g) {
        GameObject& group = container.CreateChild("Group" + std::to_string(g));
        const auto& points = At(layout.waypointGroups, static_cast<std::size_t>(g - 1), atOrigin);
        for (std::size_t i = 0; i < points.size(); ++i)
            group.CreateChild("Waypoint" + std::to_string(i + 1)).transform.localPosition = points[i];
    }
    return container;
}

// Layer 13 hit boxes under the body; only the head carries a headshot sound.
void AddBodyPart(World& world, GameObject& body, EnemySoldier& soldier, ShooterPlayer& player, const char* name,
                 Vec3 center, Vec3 size, float multiplier, bool head)
{
    GameObject& o = body.CreateChild(name);
    o.layer = kEnemyLayer;
    auto& box = o.AddComponent<BoxCollider>();
    box.center = center;
    box.size = size;
    auto& part = o.AddComponent<BodyPart>();
    part.soldier = &soldier;
    part.damageMultiplier = multiplier;
    part.player = &player;
    if (!head) return;
    part.headshotSound = world.GetResources().LoadSound("Sounds/GamePlay/_Headshot");
    part.slowMotionChance = 0.3f;
    o.AddComponent<SoundSource>();
}

void BuildSoldier(World& world, GameObject& content, int index, const Hud& hud, ShooterPlayer& player)
{
    GameObject& root = content.CreateChild("Soldier" + std::to_string(index), false);
    auto& soldier = root.AddComponent<EnemySoldier>();

    GameObject& body = root.CreateChild("Body");
    auto& animation = body.AddComponent<Animation>();
    animation.AddClip("Walk", 1.0f, true);
    animation.AddClip("Death", 1.5f);
    animation.defaultClip = "Walk";
    AddBodyPart(world, body, soldier, player, "Head", {0.0f, 1.65f, 0.0f}, {0.3f, 0.3f, 0.3f}, 2.5f, true);
    AddBodyPart(world, body, soldier, player, "Torso", {0.0f, 1.15f, 0.0f}, {0.6f, 0.7f, 0.35f}, 1.0f, false);
    AddBodyPart(world, body, soldier, player, "Legs", {0.0f, 0.45f, 0.0f}, {0.5f, 0.9f, 0.3f}, 0.7f, false);

    GameObject& marker = root.CreateChild("NavigationMarker");
    AddImage(marker, world, "UI/Others/EnemyMarker");

    soldier.onDeath.Bind(hud.menu, &GameMenu::UpdateKills);
    soldier.onDeath.Bind([menu = Ref<GameMenu>(hud.menu), m = &marker] { menu.Call(&GameMenu::RemoveHudNavigation, *m); });
    soldier.onKillingHeadshot.Bind([] { MissionManager::CountKillingHeadshot(); });
}

// An objective object: hidden until the last soldier dies; its first child is the zone.
template <class Zone>
Zone& BuildObjective(GameObject& content, const std::string& name, Vec3 site, GameObject* crosshair)
{
    GameObject& objective = content.CreateChild(name, false);
    objective.transform.localPosition = site;
    GameObject& zone = objective.CreateChild("Zone");
    auto& box = zone.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.center = {0.0f, 1.5f, 0.0f};
    box.size = {4.0f, 3.0f, 4.0f};
    auto& component = zone.AddComponent<Zone>();
    component.crossHair = crosshair;
    objective.CreateChild("Marker");
    return component;
}

void BuildMissionContent(World& world, GameObject& content, int mission, const LevelLayout& layout, const Hud& hud,
                         ShooterPlayer& player)
{
    for (int i = 1; i <= KillTarget(mission); ++i) BuildSoldier(world, content, i, hud, player);

    const MissionRow& row = Mission(mission);
    const std::vector<Vec3> none;
    const auto& sites = At(layout.objectiveSites, static_cast<std::size_t>(mission - 1), none);
    std::size_t site = 0;
    auto nextSite = [&] { return site < sites.size() ? sites[site++] : Vec3{}; };
    for (int b = 1; b <= row.bombs; ++b)
        BuildObjective<DiffuseBomb>(content, "Bomb" + std::to_string(b), nextSite(), hud.crosshair).diffuse =
            hud.defusePanel;
    for (char letter : row.capturePoints)
        BuildObjective<CapturePoint>(content, std::string(CapturePoint::kNamePrefix) + letter, nextSite(),
                                     hud.crosshair)
            .capture = hud.capturePanel;
}

void BuildMissions(World& world, GameObject& root, const LevelLayout& layout, const Hud& hud, const PlayerRig& rig,
                   GameObject& spawnPoints, GameObject& wayPoints)
{
    auto& manager = root.AddComponent<MissionManager>();
    manager.player = rig.body;
    manager.spwanPoints = &spawnPoints;
    manager.wayPoints = &wayPoints;
    manager.time = hud.time;
    manager.kills = hud.kills;
    manager.notificationBar = hud.notificationBar;
    manager.missionCompleted = hud.missionCompleted;
    for (int n = 1; n <= kMissionRows; ++n)
        BuildMissionContent(world, root.CreateChild("Mission" + std::to_string(n)), n, layout, hud, *rig.player);
}

// What the player reads during play. Later HUD pieces (health, ammunition, buttons, the
// touch controls) go here, before the overlays.
void BuildHudReadouts(World& world, GameObject& hud, Hud& parts)
{
    parts.kills = &hud.CreateChild("Kills").AddComponent<Label>();
    parts.kills->text = KillLabelText(0, 0);
    parts.time = &hud.CreateChild("Time").AddComponent<Label>();
    parts.crosshair = &hud.CreateChild("Crosshair");
    AddImage(*parts.crosshair, world, "UI/Others/Crosshair");
}

GameObject& BuildRingPanel(World& world, GameObject& hud, const char* name, const char* picture,
                           std::initializer_list<std::pair<const char*, bool>> notices)
{
    GameObject& panel = hud.CreateChild(name, false);
    AddImage(panel, world, picture);
    AddImage(panel.CreateChild("Progress"), world, "UI/Others/ProgressRing").fillAmount = 0.0f;
    for (auto [notice, shown] : notices) AddImage(panel.CreateChild(notice, shown), world, std::string("UI/Others/") + notice);
    return panel;
}

// These must stay the last eight children of the HUD, in this order: the mission manager
// finds the headshot image as the eighth object from the end among the result screen and
// its siblings. The hidden panels are for the pause menu, the rate prompt, the level-up
// screen and the result screen to fill in.
void BuildHudOverlays(World& world, GameObject& hud, Hud& parts)
{
    parts.headshotImage = &hud.CreateChild("HeadshotImage", false);
    AddImage(*parts.headshotImage, world, "UI/Others/Headshot");
    parts.notificationBar = &hud.CreateChild("NotificationBar", false);
    AddImage(*parts.notificationBar, world, "UI/Others/NotificationBar");
    parts.defusePanel = &BuildRingPanel(world, hud, "DefusePanel", "UI/Others/Bomb", {{"Defused", false}});
    parts.capturePanel =
        &BuildRingPanel(world, hud, "CapturePanel", "UI/Others/PointA", {{"Capturing", true}, {"Captured", false}});
    hud.CreateChild("PausePanel", false);
    hud.CreateChild("RateUsPanel", false);
    hud.CreateChild("LevelUpPanel", false);
    parts.missionCompleted = &hud.CreateChild("MissionCompleted", false);
}

// The HUD root carries GameMenu under the name the kit looks for.
Hud BuildHud(World& world, GameObject& root, GameObject& missions)
{
    Hud parts;
    parts.menu = &root.AddComponent<GameMenu>();
    BuildHudReadouts(world, root, parts);
    BuildHudOverlays(world, root, parts);
    parts.menu->time = parts.time;
    parts.menu->kills = parts.kills;
    parts.menu->missions = &missions;
    return parts;
}

}  // namespace

void BuildMissionLevel(World& world)
{
    const LevelLayout& layout = MissionLevelLayout();
    BuildMap(world, layout);
    BuildSounds(world);
    const PlayerRig rig = BuildPlayer(world);
    GameObject& spawnPoints = BuildSpawnPoints(world, layout);
    GameObject& wayPoints = BuildWaypoints(world, layout);
    // The manager's set-up must run before the HUD counts soldiers: its root comes first.
    GameObject& missions = world.CreateRoot("MissionManager");
    GameObject& hudRoot = world.CreateRoot("_GameMenu");
    const Hud hud = BuildHud(world, hudRoot, missions);
    BuildMissions(world, missions, layout, hud, rig, spawnPoints, wayPoints);
    BuildResultScreen(*hud.missionCompleted, missions.GetComponent<MissionManager>(), hud.menu);
    AddAdsManager(world);
}

}  // namespace sl
