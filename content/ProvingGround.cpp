// The proving ground (build index 2): a yard to try the first-person body in,
// with ladders up to two roofs, a tower to jump from, a low shelter, a pad that
// hurts, flickering lamps, a fan, a pair of edge triggers and the audio keeper.

#include "content/ProvingGround.h"

#include <cmath>
#include <string>

#include "content/LevelLook.h"
#include "content/MenuWidgets.h"
#include "content/MissionProps.h"
#include "content/SceneAudio.h"
#include "content/Scenes.h"
#include "platform/ControlSettings.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/ShooterKit.h"
#include "platform/Colliders.h"
#include "platform/Layout.h"
#include "platform/Services.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "player/AudioManager.h"
#include "player/CameraLook.h"
#include "player/DamagePad.h"
#include "player/EdgeClimbTriggerActivate.h"
#include "player/Ladder1.h"
#include "player/Lightflicker.h"
#include "player/PauseMenu.h"
#include "player/RotateObject.h"
#include "player/WeaponRunAnimation.h"
#include "player/WeaponSelector.h"
#include "player/YawLook.h"
#include "player/playercontroller.h"

namespace sl {

namespace {

using namespace proving_ground;

// One row of the yard table. The center is in world metres and the size is the full extent, not
// half: the ground, 1 thick and centred at -0.5, has its top at y = 0, where the player starts.
struct Solid {
    const char* name;
    Vec3 center;
    Vec3 size;
};

// How the yard looks; nothing here changes what collides.
const Material kGravel{{0.55f, 0.53f, 0.48f, 1.0f}, "textures/asphalt", 0.2f, kNoGlow};
const Material kWalls{{0.7f, 0.7f, 0.68f, 1.0f}, "textures/concrete", 0.35f, kNoGlow};
const Material kWood{{0.55f, 0.38f, 0.22f, 1.0f}, "", 1.0f, kNoGlow};
const Material kSteel{{0.3f, 0.31f, 0.33f, 1.0f}, "textures/metal", 1.0f, kNoGlow};
const Material kWarning{{0.9f, 0.2f, 0.1f, 1.0f}, "", 1.0f, {0.3f, 0.05f, 0.0f, 1.0f}};
const Material kLampGlass{{1.0f, 0.95f, 0.8f, 1.0f}, "", 1.0f, {1.0f, 0.9f, 0.6f, 1.0f}};

// Gives the object a box to look at and no collider, so a caller that wants the two to match
// passes the same size here and to AddBox. The center is an offset from the object's own origin.
void AddMesh(GameObject& o, const Material& m, Vec3 size, Vec3 center = {})
{
    level_look::AddMesh(o, Primitive::Box, m, center, size);
}

// The yard's solid parts; the shelter's roof hangs on four posts.
constexpr Solid kSolids[] = {
    {"Ground", {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f}},
    {"Shed", {10.0f, 2.0f, 10.0f}, {6.0f, 4.0f, 6.0f}},
    {"Barn", {-10.0f, 3.0f, 10.0f}, {6.0f, 6.0f, 6.0f}},
    {"Tower", {0.0f, 6.0f, -14.0f}, {4.0f, 12.0f, 4.0f}},
    {"ShelterRoof", {-10.0f, 2.2f, -10.0f}, {6.0f, 0.2f, 6.0f}},
    {"ShelterPost1", {-12.8f, 1.05f, -12.8f}, {0.2f, 2.1f, 0.2f}},
    {"ShelterPost2", {-7.2f, 1.05f, -12.8f}, {0.2f, 2.1f, 0.2f}},
    {"ShelterPost3", {-12.8f, 1.05f, -7.2f}, {0.2f, 2.1f, 0.2f}},
    {"ShelterPost4", {-7.2f, 1.05f, -7.2f}, {0.2f, 2.1f, 0.2f}},
};

// The size goes on the collider and the transform keeps its scale, so meshes and children added to
// the returned object are still measured in metres. The center is relative to the parent.
GameObject& AddBox(GameObject& parent, const std::string& name, Vec3 center, Vec3 size, bool trigger = false)
{
    GameObject& o = parent.CreateChild(name);
    o.transform.SetLocalPosition(center);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
}

void BuildYard(World& world)
{
    GameObject& yard = world.CreateRoot("Yard");
    for (const Solid& s : kSolids) {
        // The row's name picks the material, so renaming "Ground" in the table would give the
        // floor the walls' concrete.
        const bool ground = std::string_view(s.name) == "Ground";
        AddMesh(AddBox(yard, s.name, s.center, s.size), ground ? kGravel : kWalls, s.size);
    }
    GameObject& sun = yard.CreateChild("Sun");
    sun.transform.SetLocalEulerAngles({50.0f, 30.0f, 0.0f});
    auto& light = sun.AddComponent<Light>();
    light.type = LightType::Directional;
    light.color = {1.0f, 0.95f, 0.85f, 1.0f};
}

// A ladder facing the climber: its own forward points away from the wall it leans on.
void BuildLadder(GameObject& parent, const std::string& name, Vec3 bottom, Vec3 top, Vec3 triggerCenter,
                 Vec3 triggerSize)
{
    GameObject& ladder = AddBox(parent, name, triggerCenter, triggerSize, true);
    // Both ladders lean on walls to their +z side, so a half turn about the vertical points their
    // forward to -z. The trigger box keeps its extent under that turn.
    ladder.transform.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    auto& rungs = ladder.AddComponent<Ladder1>();
    // The two end markers are children of the parent, not of the ladder: bottom and top are given
    // in the parent's space, and under the ladder the half turn and the trigger's offset would
    // move them.
    rungs.ladderBottom = &parent.CreateChild(name + "Bottom");
    rungs.ladderBottom->transform.SetLocalPosition(bottom);
    rungs.ladderTop = &parent.CreateChild(name + "Top");
    rungs.ladderTop->transform.SetLocalPosition(top);
    // Two rails along the line from bottom to top, leaning with it.
    const Vec3 along = top - bottom;
    // The angle from the vertical in the y-z plane. The upright ladder gives 0; the slanted one
    // rises 6.3 while going 2.5 deeper, so atan2(2.5, 6.3) is about 21.6 degrees. A lean along x
    // is not taken into account.
    const float lean = std::atan2(along.z, along.y) * kRadToDeg;
    GameObject& look = parent.CreateChild(name + "Rails");
    // Halfway between the ends, then 0.35 towards the wall: the shed's front is at z = 7 and its
    // ladder at 6.5, so the rails stand at 6.85, just clear of the wall.
    look.transform.SetLocalPosition((bottom + top) * 0.5f + Vec3{0.0f, 0.0f, 0.35f});
    look.transform.SetLocalEulerAngles({lean, 0.0f, 0.0f});
    // The rails take the slanted length, not the height: about 6.78 for the barn's ladder, which
    // rises 6.3. They are only drawn and have no collider.
    for (float x : {-0.4f, 0.4f}) AddMesh(look, kWood, {0.08f, along.Length(), 0.08f}, {x, 0.0f, 0.0f});
}

void BuildLadders(World& world)
{
    GameObject& ladders = world.CreateRoot("Ladders");
    // Straight up the shed's front, to a little over its roof.
    const Vec3 b = kVerticalLadderBottom;
    // The trigger is as tall as the ladder and centred halfway up: 4.3 high around 2.15, so it
    // runs from the ground to 0.3 over the roof.
    BuildLadder(ladders, "VerticalLadder", b, {b.x, kShedRoof + 0.3f, b.z}, {b.x, (kShedRoof + 0.3f) * 0.5f, b.z},
                {1.2f, kShedRoof + 0.3f, 1.0f});
    // Leaning on the barn: from 2.6 in front of its wall to the roof's edge.
    const Vec3 s = kSlantedLadderBottom;
    const Vec3 top{s.x, kBarnRoof + 0.3f, 6.5f};
    // One upright box covers the whole lean. Its depth is 6.5 - 4 + 1 = 3.5 around z = 5.25, so it
    // reaches half a metre past the ladder at each end, from 3.5 to 7.
    BuildLadder(ladders, "SlantedLadder", s, top, {s.x, top.y * 0.5f, (s.z + top.z) * 0.5f},
                {1.2f, top.y, top.z - s.z + 1.0f});
}

// Returns a recipe, not an object: the function fills in whatever root it is handed. It captures
// nothing, so the controller can keep it after the builder has returned.
Prefab DeadBody()
{
    return {"DeadPlayer", [](GameObject& root) {
                root.tag = "Dead";
                auto& box = root.CreateChild("Corpse").AddComponent<BoxCollider>();
                // Half the box's height, so the corpse lies on the root's level instead of sinking
                // through it.
                box.center = {0.0f, 0.15f, 0.0f};
                box.size = {0.6f, 0.3f, 1.8f};
            }};
}

struct BodyParts {
    playercontroller* controller = nullptr;
    GameObject* camera = nullptr;
};

// The name serves twice, as the object's name and as the last part of its sound's path: "Pistol"
// loads "Sounds/Weapons/Pistol". Renaming a weapon therefore needs a clip of the new name.
void BuildWeapons(World& world, GameObject& weaponRoot, playercontroller& controller)
{
    for (const char* name : {"Pistol", "Rifle"}) {
        GameObject& weapon = weaponRoot.CreateChild(name);
        weapon.AddComponent<Animator>();
        weapon.AddComponent<WeaponRunAnimation>().body = &controller;
        auto& shot = weapon.AddComponent<SoundSource>();
        shot.clip = world.GetResources().LoadSound(std::string("Sounds/Weapons/") + name);
    }
}

// The readouts as the mission has them: the crosshair, the health at the bottom left and the
// pause button; the pause panel over it all.
constexpr menu_ui::Placement kHudPlaces[] = {
    {"Crosshair", menu_ui::kCentre, {}, {}, 0, false},
    {"HealthText", menu_ui::kBottomLeft, {250, 128}, {}, 64, false},
    {"HealthCaption", menu_ui::kBottomLeft, {250, 70}, {}, 30, false},
    {"PainFlash", {}, {}, {}, 0, true},
    {"Pause", menu_ui::kTopLeft, {90, -90}, {}, 0, false},
    {"PausePanel", {}, {}, {}, 0, true},
    {"PausePanel/Title", menu_ui::kCentre, {0, 236}, {}, 86, false},
    {"PausePanel/Resume", menu_ui::kCentre, {-220, -40}, {}, 0, false},
    {"PausePanel/Restart", menu_ui::kCentre, {0, -40}, {}, 0, false},
    {"PausePanel/Home", menu_ui::kCentre, {220, -40}, {}, 0, false},
};

// The name also picks the picture, so "Resume" shows "UI/Others/Resume". Every button made here
// calls the same handler on the one menu, which has to exist before its buttons.
GameObject& AddButton(GameObject& parent, const std::string& name, PauseMenu& menu)
{
    GameObject& o = parent.CreateChild(name);
    menu_ui::AddImage(o, "UI/Others/" + name);
    o.AddComponent<Button>().onClick.Bind(&menu, &PauseMenu::OnButtonClick);
    return o;
}

// Builds the HUD and also hands the controller its health label and pain overlay, so the body must
// already exist.
GameObject& BuildHud(World& world, playercontroller& controller)
{
    GameObject& hud = world.CreateRoot("PlayerHud");
    hud.AddComponent<Canvas>();
    auto& menu = hud.AddComponent<PauseMenu>();
    menu.menuScene = kMenuScene;
    GameObject& pain = hud.CreateChild("PainFlash");
    auto& flash = pain.AddComponent<Image>();
    flash.picture = world.GetResources().LoadPicture("UI/Others/Glow");
    // Red with zero alpha: the overlay is there from the start but can't be seen until its alpha
    // is raised.
    flash.color = {1.0f, 0.0f, 0.0f, 0.0f};
    controller.painflashtexture = &flash;
    menu_ui::AddImage(hud.CreateChild("Crosshair"), "UI/Others/Crosshair");
    controller.healthtext = &menu_ui::AddLabel(hud, "HealthText", "100");
    menu_ui::AddLabel(hud, "HealthCaption", "HEALTH");
    AddButton(hud, "Pause", menu);

    GameObject& panel = hud.CreateChild("PausePanel", false);
    panel.AddComponent<RectLayout>().Stretch().blocksClicks = true;  // nothing behind it is pressed
    menu_ui::AddImage(panel, "UI/Others/PausePanel").nativeSize = true;
    menu_ui::AddLabel(panel, "Title", "PAUSED");
    for (const char* name : {"Resume", "Restart", "Home"}) AddButton(panel, name, menu);
    menu.pausePanel = &panel;
    // The table finds its elements by path, such as "PausePanel/Title", so this comes after all of
    // them are made, and a renamed element needs its row renamed too.
    menu_ui::Place(hud, kHudPlaces);
    return hud;
}

void BuildPlayerBody(World& world)
{
    // BuildProvingGround looks the body up by this name to reach its controller for the HUD, so
    // the two must stay the same.
    GameObject& body = world.CreateRoot("Player");
    body.tag = "Player";
    body.layer = kPlayerLayer;
    body.transform.SetLocalPosition(kStart);
    body.AddComponent<YawLook>();
    auto& capsule = body.AddComponent<CharacterController>();
    capsule.radius = 0.4f;
    capsule.center = {0.0f, 1.0f, 0.0f};
    auto& controller = body.AddComponent<playercontroller>();
    controller.falldamage = 10.0f;
    // Every layer except the one the body itself is put on above; a change of the body's layer has
    // to be made in both places.
    controller.mask = ~LayerBit(kPlayerLayer);
    controller.Deadplayer = DeadBody();

    GiveBodySounds(world, body, controller);

    GameObject& head = body.CreateChild("Head");
    head.AddComponent<Animator>();
    GameObject& camera = head.CreateChild("Camera");
    // The eye height comes from the controller and is copied once, so a different height must be
    // set on the controller before this line.
    camera.transform.SetLocalPosition({0.0f, controller.camerahighposition, 0.0f});
    camera.AddComponent<CameraLook>();
    camera.AddComponent<Camera>().fieldOfView = controls::Read(world.GetServices().prefs, controls::FieldOfView);
    // Under the camera, so the weapons follow the view; the offset puts them a little to the side,
    // below and in front of the eye.
    GameObject& weaponRoot = camera.CreateChild("WeaponRoot");
    weaponRoot.transform.SetLocalPosition({0.25f, -0.25f, 0.5f});
    weaponRoot.AddComponent<Animator>();
    BuildWeapons(world, weaponRoot, controller);

    auto& selector = body.AddComponent<WeaponSelector>();
    selector.weapons = &weaponRoot;
    selector.body = &controller;
    // These links are made last because the camera, head and weapon root they point to are only
    // created above.
    controller.mycamera = &camera;
    controller.recoilCamera = &camera;
    controller.head = &head;
    controller.weaponroot = &weaponRoot;
}

void BuildLamps(GameObject& props)
{
    constexpr Vec3 kLamps[] = {{4.0f, 3.0f, 4.0f}, {-4.0f, 3.0f, 4.0f}, {0.0f, 3.0f, -8.0f}};
    for (std::size_t i = 0; i < std::size(kLamps); ++i) {
        GameObject& lamp = props.CreateChild("Lamp" + std::to_string(i + 1));
        lamp.transform.SetLocalPosition(kLamps[i]);
        lamp.AddComponent<Light>().color = {1.0f, 0.85f, 0.6f, 1.0f};
        AddMesh(lamp, kLampGlass, {0.3f, 0.3f, 0.3f});
        lamp.AddComponent<Lightflicker>();
    }
}

void BuildFan(GameObject& props)
{
    GameObject& fan = props.CreateChild("Fan");
    fan.transform.SetLocalPosition({0.0f, 3.5f, 6.0f});
    // The rotation sits on the hub and the blade is a child centred on it, so the blade's mesh and
    // its collider turn together about the middle.
    fan.AddComponent<RotateObject>().degreesToRotate = 180.0f;
    AddMesh(AddBox(fan, "Blade", {}, {2.4f, 0.2f, 0.05f}), kSteel, {2.4f, 0.2f, 0.05f});
}

// Walking over the first trigger switches on the second, at the tower's foot.
void BuildEdgeTriggers(GameObject& props)
{
    GameObject& edge = AddBox(props, "EdgeTrigger", {0.0f, 1.0f, -10.0f}, {4.0f, 2.0f, 1.0f}, true);
    // This box spans z = -12 to -11, flush with the tower's face at -12 and as wide as the tower.
    // The first trigger ends at -10.5, so half a metre lies between them.
    GameObject& climb = AddBox(props, "EdgeClimb", {0.0f, 1.0f, -11.5f}, {4.0f, 2.0f, 1.0f}, true);
    auto* target = climb.GetComponent<BoxCollider>();
    // Only the collider is switched off, not the object, because the collider is what the first
    // trigger is given to activate.
    target->SetEnabled(false);
    edge.AddComponent<EdgeClimbTriggerActivate>().triggerToActivate = target;
}

// The keeper's sound sources, which the pause panel's click joins.
GameObject& BuildAudio(World& world, GameObject& props)
{
    GameObject& audio = props.CreateChild("Audio");
    auto& manager = audio.AddComponent<AudioManager>();
    manager.soundSources = &audio.CreateChild("SoundSources");
    manager.musicSources = &audio.CreateChild("MusicSources");
    auto& hum = manager.soundSources->CreateChild("FanHum").AddComponent<SoundSource>();
    hum.clip = world.GetResources().LoadSound("Sounds/GamePlay/_Time");
    hum.loop = true;
    auto& music = manager.musicSources->CreateChild("Music").AddComponent<SoundSource>();
    music.clip = world.GetResources().LoadSound("Sounds/Music/Mission");
    music.loop = true;
    music.isMusic = true;
    music.playOnAwake = true;
    return *manager.soundSources;
}

}  // namespace

// The order matters in places: the HUD needs the player's controller, and the button click needs
// both the sound group and the finished HUD, so those two steps come last.
void BuildProvingGround(World& world)
{
    BuildYard(world);
    BuildLadders(world);
    BuildPlayerBody(world);
    GameObject& props = world.CreateRoot("Props");
    // Raised by half its height, so the trigger fills the space from the ground up to 0.5.
    GameObject& pad = AddBox(props, "DamagePad", kDamagePad + Vec3{0.0f, 0.25f, 0.0f}, {2.0f, 0.5f, 2.0f}, true);
    pad.AddComponent<DamagePad>();
    // The visible plate is thinner than the trigger and lies at its bottom: 0.25 - 0.22 puts its
    // middle at 0.03, so it spans 0.005 to 0.055 and never shares a plane with the ground's top.
    AddMesh(pad, kWarning, {2.0f, 0.05f, 2.0f}, {0.0f, -0.22f, 0.0f});
    BuildLamps(props);
    BuildFan(props);
    BuildEdgeTriggers(props);
    GameObject& sounds = BuildAudio(world, props);
    // After the body: the health label and the pain overlay are its.
    GameObject& hud = BuildHud(world, *world.Find("Player")->GetComponent<playercontroller>());
    AddButtonClick(world, sounds, hud);
}

}  // namespace sl
