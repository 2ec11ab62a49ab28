// The mission level (build index 1): the map, the player rig, the spawn points and
// waypoint groups, the mission manager with the 60 missions' soldiers and objectives,
// the HUD and the hidden result screen. Components find each other by child position
// and by name, so the order of children here is part of the contract.

#include <optional>
#include <string>

#include "ads/_AdsManager.h"
#include "content/LevelLayout.h"
#include "content/LevelLook.h"
#include "content/LevelProps.h"
#include "content/MenuWidgets.h"
#include "content/MissionCaptions.h"
#include "content/MissionLevel.h"
#include "content/MissionProps.h"
#include "content/Promotion.h"
#include "content/ResultScreen.h"
#include "content/SceneAudio.h"
#include "content/Scenes.h"
#include "kit/BodyPart.h"
#include "mission/MissionCatalogue.h"
#include "kit/KitInput.h"
#include "kit/KitWeapons.h"
#include "kit/SoldierBrain.h"
#include "kit/SoldierSquad.h"
#include "kit/SoldierBody.h"
#include "kit/TouchPad.h"
#include "mission/AnimationEvents.h"
#include "mission/CapturePoint.h"
#include "mission/DiffuseBomb.h"
#include "mission/DamageDirection.h"
#include "mission/GameMenu.h"
#include "mission/HealthBar.h"
#include "mission/HideCrosshair.h"
#include "mission/HitMarker.h"
#include "mission/HudCompass.h"
#include "mission/InputPrompt.h"
#include "mission/MissionCatalogue.h"
#include "mission/MissionManager.h"
#include "mission/NoticeEvents.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/InputActions.h"
#include "platform/Layout.h"
#include "platform/ShooterKit.h"
#include "player/WeaponTable.h"
#include "profile/Session.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl {

namespace {

using menu_ui::AddLabel;
using namespace menu_ui;

// Where the HUD's parts sit, at the canvas's reference size: readouts along the
// top and bottom edges, the touch controls under the thumbs.
constexpr Placement kHudPlaces[] = {
    {"Time", kTop, {0, -62}, {}, 64, false},
    {"Kills", kTop, {0, -128}, {}, 38, false},
    {"Crosshair", kCentre, {}, {}, 0, false},
    {"Health", kBottomLeft, {250, 132}, {320, 60}, 28, false},  // the value, at its own size 30, over "/ 100"
    {"HealthBar", kBottomLeft, {250, 84}, {}, 0, false},
    {"CBullets", kBottomRight, {-290, 110}, {}, 84, false},
    {"RBullets", kBottomRight, {-170, 100}, {}, 44, false},
    {"GrenadeImage", kTopRight, {-300, -90}, {}, 0, false},
    {"GrenadeImage/GrenadeCount", kBottomRight, {-8, 14}, {}, 36, false},
    {"Injection", kTopRight, {-170, -90}, {}, 0, false},
    {"Injection/InjectionCount", kBottomRight, {-8, 14}, {}, 36, false},
    {"Pause", kTopLeft, {90, -90}, {}, 0, false},
    {"AutoFire", kTopLeft, {250, -90}, {}, 0, false},
    {"Scope", {}, {}, {}, 0, true},
    {"PadPanel", {}, {}, {}, 0, true},
    {"PadPanel/Select Next Weapon", kBottomRight, {-420, 560}, {}, 0, false},
    {"PadPanel/Select Previous Weapon", kBottomRight, {-580, 560}, {}, 0, false},
    {"PadPanel/Fire", kBottomRight, {-210, 250}, {}, 0, false},
    {"PadPanel/Zoom", kBottomRight, {-200, 470}, {}, 0, false},
    {"PadPanel/Joystick Move", kBottomLeft, {280, 290}, {}, 0, false},
    {"PadPanel/Throw Grenade", kBottomRight, {-420, 160}, {}, 0, false},
    {"PadPanel/Jump", kBottomRight, {-420, 340}, {}, 0, false},
    {"PadPanel/Crouch", kBottomRight, {-590, 160}, {}, 0, false},
    {"PadPanel/Joystick Look", kBottomRight, {-760, 330}, {}, 0, false},
    {"PadPanel/Reload", kBottomRight, {-70, 110}, {}, 0, false},  // beside the ammunition
    {"HitMarker", kCentre, {}, {}, 0, false},
    {"DamageDirection", {}, {}, {}, 0, true},
    {"DamageDirection/Ahead", kTop, {0, -40}, {}, 0, false},
    {"DamageDirection/Right", kRight, {-40, 0}, {}, 0, false},
    {"DamageDirection/Behind", kBottom, {0, 40}, {}, 0, false},
    {"DamageDirection/Left", kLeft, {40, 0}, {}, 0, false},
    {"Compass", {}, {}, {}, 0, true},
    {"Compass/Strip", kTop, {0, -186}, {}, 0, false},
    {"Compass/ArrowLeft", kLeft, {110, 60}, {}, 0, false},
    {"Compass/ArrowLeft/Text", kCentre, {0, -70}, {220, 40}, 30, false},
    {"Compass/ArrowRight", kRight, {-110, 60}, {}, 0, false},
    {"Compass/ArrowRight/Text", kCentre, {0, -70}, {220, 40}, 30, false},
    {"HeadshotImage", kCentre, {0, 260}, {}, 0, false},
    {"NotificationBar", kTop, {0, -320}, {}, 0, false},
    {"NotificationBar/Message", kCentre, {0, 0}, {860, 60}, 42, false},
    {"DefusePanel", kCentre, {0, -250}, {}, 0, false},
    {"DefusePanel/Defused", kCentre, {0, -120}, {}, 0, false},
    {"CapturePanel", kCentre, {0, -250}, {}, 0, false},
    {"CapturePanel/Capturing", kCentre, {0, -120}, {}, 0, false},
    {"CapturePanel/Captured", kCentre, {0, -120}, {}, 0, false},
    {"Pause/Prompt", kBottom, {0, -30}, {}, 0, false},
    {"GrenadeImage/Prompt", kBottom, {0, -30}, {}, 0, false},
    {"Injection/Prompt", kBottom, {0, -30}, {}, 0, false},
    {"CBullets/Prompt", kLeft, {-30, 0}, {}, 0, false},
    // Over the title the panel's art carries; its box keeps the largest text off the panel's top edge.
    {"PausePanel/Title", kCentre, {0, 230}, {760, 112}, 86, false},
    {"PausePanel/Resume", kCentre, {-220, -40}, {}, 0, false},
    {"PausePanel/Restart", kCentre, {0, -40}, {}, 0, false},
    {"PausePanel/Home", kCentre, {220, -40}, {}, 0, false},
    {"PausePanel/Resume/Prompt", kBottom, {0, -30}, {}, 0, false},
};

// Objects made here that later builders wire together.
struct Hud {
    GameMenu* menu = nullptr;
    HudCompass* compass = nullptr;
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
    KitWeapons* roster = nullptr;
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

GameObject& AddSolid(GameObject& parent, const LevelBox& box)
{
    GameObject& o = parent.CreateChild(box.name);
    o.transform.SetLocalPosition(box.center);
    o.AddComponent<BoxCollider>().size = box.size;
    return o;
}

// The squad sits on the map, ahead of the soldiers: it builds their floor from the boxes.
// The streets' meshes come in `dressing`, for the caller to place once the level is built.
SoldierSquad& BuildMap(World& world, const LevelLayout& layout, std::optional<level_look::DressingAhead>& dressing)
{
    GameObject& map = world.CreateRoot(SoldierSquad::kObjectName);
    AddSolid(map, layout.ground);
    for (const auto* group : {&layout.walls, &layout.buildings, &layout.cover})
        for (const LevelBox& box : *group) AddSolid(map, box);
    // The parked cars stop whoever walks or shoots into them, and the soldiers' floor goes round
    // them; the soldiers keep to the crates for hiding, as before the cars were solid.
    for (const LevelBox& box : level_look::ParkedCarSolids(layout)) AddSolid(map, box).tag = SoldierSquad::kNoCoverTag;
    dressing.emplace(level_look::DressMapAhead(world, map, layout));
    auto& squad = map.AddComponent<SoldierSquad>();
    squad.map = &map;
    return squad;
}

GameObject& BuildSounds(World& world)
{
    struct NamedSound {
        const char* name;
        bool loop;
    };
    // "_Time" ticks through the last minute and "_DiffuseBomb"/"_CapturePoint" run while a
    // ring fills, so they loop until stopped.
    constexpr NamedSound kSounds[] = {
        {"_Start", false},      {"_Health", false},      {"_Time", true}, {"_CaptureObjective", false},
        {"_DiffuseBomb", true}, {"_CapturePoint", true},
    };
    GameObject& sounds = world.CreateRoot("Sounds");
    for (const NamedSound& s : kSounds) {
        auto& source = sounds.CreateChild(s.name).AddComponent<SoundSource>();
        source.clip = world.GetResources().LoadSound(std::string("Sounds/GamePlay/") + s.name);
        source.loop = s.loop;
    }
    return sounds;
}

PlayerRig BuildPlayer(World& world)
{
    GameObject& rig = world.CreateRoot("PlayerRig");
    GameObject& body = rig.CreateChild("PlayerBody");
    auto& player = body.AddComponent<ShooterPlayer>();
    auto& capsule = body.AddComponent<CharacterController>();
    capsule.center = {0.0f, 1.0f, 0.0f};
    body.layer = kPlayerLayer;
    body.AddComponent<KitInput>();

    GameObject& weapons = body.CreateChild("Weapons");
    weapons.transform.SetLocalPosition({0.0f, 1.6f, 0.0f});
    auto& roster = weapons.AddComponent<KitWeapons>();
    roster.player = &player;
    for (int n = 0; n < kRosterSize; ++n) {
        GameObject& weapon = weapons.CreateChild("Weapon" + std::to_string(n));
        weapon.CreateChild("Muzzle");
        weapon.CreateChild("Model");
        // A full magazine and the row's reserve; the grenades' reserve comes from the profile.
        auto& slot = weapon.AddComponent<WeaponSlot>();
        slot.ballistics = WeaponBallistics(n);
        slot.bulletsLeft = slot.ballistics.magazineSize;
        slot.reserveAmmo = slot.ballistics.reserve;
        roster.weapons.push_back(&slot);
    }
    AddBodyMovement(world, body, player, weapons);
    return {&body, &player, &roster};
}

GameObject& BuildSpawnPoints(World& world, const LevelLayout& layout)
{
    GameObject& container = world.CreateRoot("SpawnPoints");
    const SpawnPlace origin;
    for (int n = 1; n <= kMissionCount; ++n) {
        const SpawnPlace& place = At(layout.spawnPoints, static_cast<std::size_t>(n - 1), origin);
        GameObject& spawn = container.CreateChild("SpawnPoint" + std::to_string(n));
        spawn.transform.SetLocalPosition(place.position);
        spawn.transform.SetLocalEulerAngles({0.0f, place.yaw, 0.0f});
    }
    return container;
}

// Group g is child g - 1; group 39 is built like the others though no mission uses it.
GameObject& BuildWaypoints(World& world, const LevelLayout& layout)
{
    constexpr int kWaypointGroups = 60;  // the highest group the catalogue names
    GameObject& container = world.CreateRoot("WayPoints");
    const std::vector<Vec3> atOrigin{Vec3{}};
    for (int g = 1; g <= kWaypointGroups; ++g) {
        GameObject& group = container.CreateChild("Group" + std::to_string(g));
        const auto& points = At(layout.waypointGroups, static_cast<std::size_t>(g - 1), atOrigin);
        for (std::size_t i = 0; i < points.size(); ++i)
            group.CreateChild("Waypoint" + std::to_string(i + 1)).transform.SetLocalPosition(points[i]);
    }
    return container;
}

// Layer 13 hit boxes under the body; only the head carries a headshot sound.
void AddBodyPart(World& world, GameObject& body, EnemySoldier& soldier, ShooterPlayer* player, const BodyZone& zone)
{
    GameObject& o = body.CreateChild(zone.name);
    o.layer = kEnemyLayer;
    auto& box = o.AddComponent<BoxCollider>();
    box.center = zone.center;
    box.size = zone.size;
    auto& part = o.AddComponent<BodyPart>();
    part.soldier = &soldier;
    part.zone = zone.zone;
    part.damageMultiplier = zone.damageMultiplier;
    part.player = player;
    if (zone.zone != HitZone::Head) return;
    part.headshotSound = world.GetResources().LoadSound("Sounds/GamePlay/_Headshot");
    part.slowMotionChance = 0.3f;
    o.AddComponent<SoundSource>();
}

}  // namespace

SoldierParts BuildSoldier(World& world, GameObject& content, int index, ShooterPlayer* player, int mission,
                          SoldierSquad& squad)
{
    GameObject& root = content.CreateChild("Soldier" + std::to_string(index), false);
    auto& soldier = root.AddComponent<EnemySoldier>();
    auto& brain = root.AddComponent<SoldierBrain>();
    brain.squad = &squad;
    brain.difficulty = DifficultyFor(mission);

    GameObject& body = root.CreateChild("Body");
    auto& animation = body.AddComponent<Animation>();
    animation.AddClip("Walk", 1.0f, true);
    animation.AddClip("Death", 1.5f);
    animation.defaultClip = "Walk";
    for (const BodyZone& zone : kSoldierBody) AddBodyPart(world, body, soldier, player, zone);
    level_look::DressSoldier(body);

    GameObject& marker = root.CreateChild("NavigationMarker");
    AddImage(marker, world, "UI/Others/EnemyMarker");

    GameObject& healthBar = root.CreateChild("HealthBar");
    healthBar.transform.SetLocalPosition({0.0f, 2.1f, 0.0f});
    GameObject& bar = healthBar.CreateChild("Bar");
    healthBar.AddComponent<HealthBar>().bar = &bar;
    AddImage(bar, world, "UI/Others/EnemyHealth");
    return {soldier, brain, marker};
}

namespace {

// A soldier of the level, his death counted on the HUD and his mark taken off the compass.
void BuildHudSoldier(World& world, GameObject& content, int index, const Hud& hud, ShooterPlayer& player, int mission,
                     SoldierSquad& squad)
{
    const SoldierParts parts = BuildSoldier(world, content, index, &player, mission, squad);
    EnemySoldier& soldier = parts.soldier;
    soldier.onDeath.Bind(hud.menu, &GameMenu::UpdateKills);
    soldier.onDeath.Bind(
        [menu = Ref<GameMenu>(hud.menu), m = &parts.marker] { menu.Call(&GameMenu::RemoveHudNavigation, *m); });
    soldier.onKillingHeadshot.Bind([&world] { MissionManager::CountKillingHeadshot(SessionOf(world.GetServices())); });
}

// An objective object: hidden until the last soldier dies; its first child is the zone.
template <class Zone>
Zone& BuildObjective(GameObject& content, const std::string& name, Vec3 site, GameObject* crosshair)
{
    GameObject& objective = content.CreateChild(name, false);
    objective.transform.SetLocalPosition(site);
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
                         ShooterPlayer& player, SoldierSquad& squad)
{
    for (int i = 1; i <= KillTarget(mission); ++i) BuildHudSoldier(world, content, i, hud, player, mission, squad);

    const MissionRow& row = Mission(mission);
    const std::vector<Vec3> none;
    const auto& sites = At(layout.objectiveSites, static_cast<std::size_t>(mission - 1), none);
    std::size_t site = 0;
    auto nextSite = [&] { return site < sites.size() ? sites[site++] : Vec3{}; };
    for (int b = 1; b <= row.bombs; ++b) {
        auto& bomb = BuildObjective<DiffuseBomb>(content, "Bomb" + std::to_string(b), nextSite(), hud.crosshair);
        bomb.diffuse = hud.defusePanel;
        level_look::DressBomb(*bomb.Object().Parent());
    }
    const Image* captureProgress = hud.capturePanel->FindChild("Progress")->GetComponent<Image>();
    for (char letter : row.capturePoints) {
        auto& point = BuildObjective<CapturePoint>(content, std::string(CapturePoint::kNamePrefix) + letter, nextSite(),
                                                   hud.crosshair);
        point.capture = hud.capturePanel;
        level_look::DressCapturePoint(*point.Object().Parent(), point.Object().GetComponent<Collider>(),
                                      captureProgress, &player.Object());
    }
}

void BuildMissions(World& world, GameObject& root, const LevelLayout& layout, const Hud& hud, const PlayerRig& rig,
                   GameObject& spawnPoints, GameObject& wayPoints, SoldierSquad& squad)
{
    auto& manager = root.AddComponent<MissionManager>();
    manager.player = rig.body;
    manager.spwanPoints = &spawnPoints;
    manager.wayPoints = &wayPoints;
    manager.time = hud.time;
    manager.kills = hud.kills;
    manager.notificationBar = hud.notificationBar;
    manager.missionCompleted = hud.missionCompleted;
    manager.levelHeadshotImage = hud.headshotImage;
    for (int n = 1; n <= kMissionCount; ++n)
        BuildMissionContent(world, root.CreateChild("Mission" + std::to_string(n)), n, layout, hud, *rig.player, squad);
}

// A HUD button: its image, and its clicks going to the HUD's dispatch by name.
GameObject& AddHudButton(World& world, GameObject& parent, const std::string& name, GameMenu& menu)
{
    GameObject& o = parent.CreateChild(name);
    AddImage(o, world, "UI/Others/" + name);
    o.AddComponent<Button>().onClick.Bind(&menu, &GameMenu::OnButtonClick);
    return o;
}

void BuildHealthAndAmmo(World& world, GameObject& hud, GameMenu& menu)
{
    menu.healthText = &AddLabel(hud, "Health", "<size=30>100</size> / 100");
    menu.healthBar = &AddImage(hud.CreateChild("HealthBar"), world, "UI/Others/HealthBar");
    menu.cBullets = &AddLabel(hud, "CBullets", "0");
    menu.rBullets = &AddLabel(hud, "RBullets", "/ 0");
    // Beside the magazine's count once a quarter of it is left and there is more to load.
    AddPrompt(menu.cBullets->Object(), std::string(action::Reload), {1.0f, 0.5f}).when = [&menu] {
        const WeaponSlot* slot = menu.weapons ? menu.weapons->Current() : nullptr;
        if (!slot || slot->ballistics.magazineSize <= 0 || slot->reserveAmmo <= 0 || menu.weapons->Reloading())
            return false;
        return slot->bulletsLeft * 4 <= slot->ballistics.magazineSize;
    };
}

// Each count sits on its gadget's picture, which the HUD dims at zero; the adrenaline
// picture is the "Injection" button itself.
void BuildGadgets(World& world, GameObject& hud, GameMenu& menu)
{
    GameObject& grenade = hud.CreateChild("GrenadeImage");
    AddImage(grenade, world, "UI/Others/Grenade");
    menu.grenades = &AddLabel(grenade, "GrenadeCount", "0");
    AddPrompt(grenade, std::string(action::ThrowGrenade), {0.5f, 1.0f});
    GameObject& injection = AddHudButton(world, hud, "Injection", menu);
    menu.injections = &AddLabel(injection, "InjectionCount", "0");
    AddPrompt(injection, std::string(action::Adrenaline), {0.5f, 1.0f});
}

void BuildHudButtons(World& world, GameObject& hud, GameMenu& menu)
{
    AddPrompt(AddHudButton(world, hud, "Pause", menu), std::string(action::Pause), {0.5f, 1.0f});
    GameObject& autoFire = AddHudButton(world, hud, "AutoFire", menu);
    menu.afStatus = &AddImage(autoFire.CreateChild("AFStatus"), world, "UI/Others/AFOn");
}

// The touch controls by their virtual names. The HUD takes the weapon switch, the movement
// joystick and the jump away by these names on restricted missions.
void BuildPadPanel(World& world, GameObject& hud)
{
    struct PadControl {
        const char* name;
        std::initializer_list<const char*> reads;
    };
    const PadControl kControls[] = {
        {"Select Next Weapon", {"Select Next Weapon"}},
        {"Select Previous Weapon", {"Select Previous Weapon"}},
        {"Fire", {"Fire"}},
        {"Zoom", {"Zoom"}},
        {"Joystick Move", {"Joystick Move X", "Joystick Move Y"}},
        {"Throw Grenade", {"Throw Grenade"}},
        {"Jump", {"Jump"}},
        {"Crouch", {"Crouch"}},
        {"Joystick Look", {"Joystick Look X", "Joystick Look Y"}},
        {"Reload", {"Reload"}},
    };
    GameObject& pad = hud.CreateChild("PadPanel");
    pad.AddComponent<TouchPad>();
    for (const PadControl& c : kControls) {
        GameObject& control = pad.CreateChild(c.name);
        AddImage(control, world, std::string("UI/Touch/") + c.name);
        control.AddComponent<TouchPadControl>().names.assign(c.reads.begin(), c.reads.end());
    }
}

// What the player reads and touches during play, before the overlays.
void BuildHudReadouts(World& world, GameObject& hud, Hud& parts)
{
    parts.kills = &AddLabel(hud, "Kills", KillLabelText(0, 0));
    parts.time = &AddLabel(hud, "Time", "");
    parts.crosshair = &hud.CreateChild("Crosshair");
    AddImage(*parts.crosshair, world, "UI/Others/Crosshair");
    hud.AddComponent<HideCrosshair>().crosshair = parts.crosshair;

    GameMenu& menu = *parts.menu;
    BuildHealthAndAmmo(world, hud, menu);
    BuildGadgets(world, hud, menu);
    BuildHudButtons(world, hud, menu);
    menu.scope = &hud.CreateChild("Scope", false);
    AddImage(*menu.scope, world, "UI/Others/Scope");
    BuildPadPanel(world, hud);
}

// The pause panel's own content; the panel itself is one of the overlays.
void BuildPausePanel(World& world, GameObject& panel, GameMenu& menu)
{
    panel.AddComponent<RectLayout>().Stretch().blocksClicks = true;  // the HUD behind it is out of reach
    AddImage(panel, world, "UI/Others/PausePanel").nativeSize = true;
    AddLabel(panel, "Title", "PAUSED");
    for (const char* name : {"Resume", "Restart", "Home"}) AddHudButton(world, panel, name, menu);
    // Escape and Start resume, as they paused.
    AddPrompt(*panel.FindChild("Resume"), std::string(action::Pause), {0.5f, 1.0f});
    menu.pausePanel = &panel;
}

GameObject& BuildRingPanel(World& world, GameObject& hud, const char* name, const char* picture,
                           std::initializer_list<std::pair<const char*, bool>> notices)
{
    GameObject& panel = hud.CreateChild(name, false);
    AddImage(panel, world, picture);
    Image& progress = AddImage(panel.CreateChild("Progress"), world, "UI/Others/ProgressRing");
    progress.fillAmount = 0.0f;
    progress.fillMethod = FillMethod::Radial;
    for (auto [notice, shown] : notices)
        AddImage(panel.CreateChild(notice, shown), world, std::string("UI/Others/") + notice);
    return panel;
}

// How long a notice stays before its clip's events put the HUD back.
constexpr float kNoticeSeconds = 1.5f;
constexpr float kNotificationSeconds = 3.0f;

// The notice plays a clip of its own name whenever it is shown; the hooks run as it ends.
void AddNoticeClip(GameObject& notice, float seconds, std::initializer_list<const char*> hooks)
{
    auto& animation = notice.AddComponent<Animation>();
    animation.defaultClip = notice.Name();
    animation.AddClip(animation.defaultClip, seconds);
    for (const char* hook : hooks) animation.AddEvent(animation.defaultClip, seconds, hook);
}

// After a defused bomb or a captured point the crosshair comes back and the notice goes; after
// a capture the "Capturing" notice is back for the next point. The objectives' bar goes too.
void AddNoticeClips(GameObject& crosshair, GameObject& defusePanel, GameObject& capturePanel, GameObject& bar)
{
    GameObject& defused = *defusePanel.FindChild("Defused");
    defused.AddComponent<HideCrosshair>().crosshair = &crosshair;
    defused.AddComponent<AnimationEvents>();
    AddNoticeClip(defused, kNoticeSeconds, {"EnableCrosshair", "DisableScoreText"});

    GameObject& captured = *capturePanel.FindChild("Captured");
    captured.AddComponent<HideCrosshair>().crosshair = &crosshair;
    captured.AddComponent<NoticeEvents>();
    captured.AddComponent<AnimationEvents>();
    AddNoticeClip(captured, kNoticeSeconds, {"EnableCrosshair", "ShowCapturing", "DisableScoreText"});

    bar.AddComponent<AnimationEvents>();
    AddNoticeClip(bar, kNotificationSeconds, {"DisableScoreText"});
}

// The compass strip along the top, with an arrow at each side of the screen for what is behind.
void BuildCompass(World& world, GameObject& hud, Hud& parts)
{
    GameObject& compass = hud.CreateChild("Compass");
    parts.compass = &compass.AddComponent<HudCompass>();
    GameObject& strip = compass.CreateChild("Strip");
    AddImage(strip, world, "UI/Compass/Strip");
    parts.compass->strip = &strip;
    for (const char* side : {"ArrowLeft", "ArrowRight"}) {
        GameObject& arrow = compass.CreateChild(side, false);
        AddImage(arrow, world, std::string("UI/Compass/") + side);
        AddLabel(arrow, "Text", "");
        (std::string_view(side) == "ArrowLeft" ? parts.compass->leftArrow : parts.compass->rightArrow) = &arrow;
    }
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
    Label& message = AddLabel(*parts.notificationBar, "Message", "");
    if (parts.compass) {
        parts.compass->notificationBar = parts.notificationBar;
        parts.compass->notification = &message;
    }
    parts.defusePanel = &BuildRingPanel(world, hud, "DefusePanel", "UI/Others/Bomb", {{"Defused", false}});
    parts.capturePanel =
        &BuildRingPanel(world, hud, "CapturePanel", "UI/Others/PointA", {{"Capturing", true}, {"Captured", false}});
    AddNoticeClips(*parts.crosshair, *parts.defusePanel, *parts.capturePanel, *parts.notificationBar);
    BuildPausePanel(world, hud.CreateChild("PausePanel", false), *parts.menu);
    hud.CreateChild("RateUsPanel", false);
    hud.CreateChild("LevelUpPanel", false);
    parts.missionCompleted = &hud.CreateChild("MissionCompleted", false);
    parts.missionCompleted->AddComponent<RectLayout>().Stretch().blocksClicks = true;
}

// The HUD root carries GameMenu under the name the kit looks for.
// What tells the player of a hit: the mark at the crosshair for each shot that lands, and
// the marks along the edges toward whoever shot the player.
void BuildHitFeedback(World& world, GameObject& hud, const PlayerRig& rig)
{
    GameObject& marker = hud.CreateChild("HitMarker");
    auto& marks = marker.AddComponent<HitMarker>();
    marks.image = &AddImage(marker, world, "UI/Others/HitMarker");
    rig.roster->onHitMark.Bind(&marks, &HitMarker::Show);

    GameObject& edges = hud.CreateChild("DamageDirection");
    auto& direction = edges.AddComponent<DamageDirection>();
    direction.view = &rig.roster->Object();
    const char* kEdges[] = {"Ahead", "Right", "Behind", "Left"};
    for (std::size_t i = 0; i < std::size(kEdges); ++i)
        direction.edges[i] =
            &AddImage(edges.CreateChild(kEdges[i]), world, std::string("UI/Others/Damage") + kEdges[i]);
    rig.player->onShotAt.Bind(&direction, &DamageDirection::OnShotAt);
}

Hud BuildHud(World& world, GameObject& root, GameObject& missions, const PlayerRig& rig)
{
    Hud parts;
    parts.menu = &root.AddComponent<GameMenu>();
    BuildHudReadouts(world, root, parts);
    BuildCompass(world, root, parts);
    BuildHitFeedback(world, root, rig);
    BuildSoundCaptions(root, rig.roster->Object());
    BuildHudOverlays(world, root, parts);
    parts.menu->time = parts.time;
    parts.menu->kills = parts.kills;
    parts.menu->missions = &missions;
    parts.menu->player = rig.player;
    parts.menu->weapons = rig.roster;
    return parts;
}

}  // namespace

void BuildMissionLevel(World& world)
{
    const LevelLayout layout = MissionLevelLayout(world.GetResources());
    std::optional<level_look::DressingAhead> dressing;
    SoldierSquad& squad = BuildMap(world, layout, dressing);
    GameObject& sounds = BuildSounds(world);
    const PlayerRig rig = BuildPlayer(world);
    AddWeaponSounds(sounds, *rig.roster);
    squad.player = rig.player;
    squad.weapons = rig.roster;
    GameObject& spawnPoints = BuildSpawnPoints(world, layout);
    GameObject& wayPoints = BuildWaypoints(world, layout);
    // The manager's set-up must run before the HUD counts soldiers: its root comes first.
    GameObject& missions = world.CreateRoot("MissionManager");
    GameObject& hudRoot = world.CreateRoot(ShooterHud::kObjectName);
    hudRoot.AddComponent<Canvas>();
    const Hud hud = BuildHud(world, hudRoot, missions, rig);
    BuildMissions(world, missions, layout, hud, rig, spawnPoints, wayPoints, squad);
    hud.compass->manager = missions.GetComponent<MissionManager>();
    level_look::DressPlayer(world, rig.roster->Object(), *rig.roster, hud.menu->scope);
    level_look::DressProps(world);
    MissionCompleted& resultScreen =
        BuildResultScreen(*hud.missionCompleted, missions.GetComponent<MissionManager>(), hud.menu);
    Place(hudRoot, kHudPlaces);
    BuildNativeAdCanvas(world, *hud.menu->pausePanel, resultScreen);
    AddButtonClick(world, sounds, hudRoot);  // after the last of the HUD's buttons
    AddAdsManager(world);
    BuildMissionProps(world, layout);
    AddCombatSounds(world, sounds, missions, squad);  // after the keeper and the soldiers
    BindSoundCaptions(hudRoot, missions, squad);      // after the bombs' beeps
    menu_ui::AddNotices(world);
    dressing->Place();
}

}  // namespace sl
