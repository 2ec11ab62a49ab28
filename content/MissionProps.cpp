/*
 * Fills a mission's world with its fixed props and gives the player's body its movement and
 * sounds. BuildMissionProps makes one root object per kind of prop and takes only the building
 * boxes from the layout; lamps, turning prop and music are set here. AddBodyMovement hangs a
 * controller on an existing body and ends in GiveBodySounds, which can also be called alone for a
 * controller made elsewhere.
 */
#include "content/MissionProps.h"

#include <string>

#include "content/LevelLayout.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/Colliders.h"
#include "platform/ShooterKit.h"
#include "kit/SoundPaths.h"
#include "platform/World.h"
#include "player/AudioManager.h"
#include "player/Ladder1.h"
#include "player/Lightflicker.h"
#include "player/RotateObject.h"
#include "player/playercontroller.h"

namespace sl {

namespace {

constexpr float kLadderRoofs = 8.0f;     // buildings up to this height get a ladder
constexpr float kLadderOverhang = 0.3f;  // a ladder ends a little over its roof
constexpr float kLadderDepth = 1.0f;     // of its trigger, out from the wall

// A ladder up the building's +x face, its climber facing the wall.
void AddLadder(GameObject& parent, const LevelBox& building, int index)
{
    // Boxes are given by centre and full size, so half the size reaches the face and the roof.
    // With centre x 10 and width 4 the face is at 12 and the ladder at 12.5, so its trigger, 1
    // deep, spans 12 to 13 and starts right at the wall.
    const float face = building.center.x + building.size.x * 0.5f;
    const float roof = building.center.y + building.size.y * 0.5f;
    const float x = face + kLadderDepth * 0.5f;
    const float z = building.center.z;
    const std::string name = "Ladder" + std::to_string(index);
    GameObject& ladder = parent.CreateChild(name);
    // Half the ladder's height, so the trigger stands on y 0: a roof at 6 gives a centre at 3.15
    // and a height of 6.3.
    ladder.transform.SetLocalPosition({x, (roof + kLadderOverhang) * 0.5f, z});
    ladder.transform.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    auto& trigger = ladder.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {1.2f, roof + kLadderOverhang, kLadderDepth};  // turned: x across the wall
    auto& rungs = ladder.AddComponent<Ladder1>();
    // Both ends are siblings of the ladder, not its children, so its quarter turn and raised
    // centre don't shift them and they use the same coordinates as the building.
    rungs.ladderBottom = &parent.CreateChild(name + "Bottom");
    rungs.ladderBottom->transform.SetLocalPosition({x, 0.0f, z});
    rungs.ladderTop = &parent.CreateChild(name + "Top");
    rungs.ladderTop->transform.SetLocalPosition({x, roof + kLadderOverhang, z});
}

void BuildLadders(World& world, const LevelLayout& layout)
{
    GameObject& ladders = world.CreateRoot("Ladders");
    int index = 0;
    // The index grows only when a ladder is built, so names run from "Ladder1" without gaps
    // however many tall buildings are skipped.
    for (const LevelBox& b : layout.buildings)
        if (b.size.y <= kLadderRoofs) AddLadder(ladders, b, ++index);
}

void BuildStreetLights(World& world)
{
    constexpr Vec3 kLamps[] = {{0.0f, 6.0f, -40.0f}, {0.0f, 6.0f, 40.0f}, {-40.0f, 6.0f, 0.0f}, {40.0f, 6.0f, 0.0f}};
    GameObject& lights = world.CreateRoot("StreetLights");
    for (std::size_t i = 0; i < std::size(kLamps); ++i) {
        GameObject& lamp = lights.CreateChild("StreetLight" + std::to_string(i + 1));
        lamp.transform.SetLocalPosition(kLamps[i]);
        auto& light = lamp.AddComponent<Light>();
        light.range = 20.0f;
        light.color = {1.0f, 0.8f, 0.55f, 1.0f};
        lamp.AddComponent<Lightflicker>();
    }
}

void BuildTurningProp(World& world)
{
    GameObject& prop = world.CreateRoot("Windmill");
    prop.transform.SetLocalPosition({0.0f, 12.0f, 0.0f});
    prop.AddComponent<RotateObject>().degreesToRotate = 45.0f;
}

void BuildAudioKeeper(World& world)
{
    GameObject& keeper = world.CreateRoot("AudioManager");
    auto& manager = keeper.AddComponent<AudioManager>();
    // Looked up once, here: the "Sounds" root has to be in the world before the props are built.
    manager.soundSources = world.Find("Sounds");
    manager.musicSources = &keeper.CreateChild("Music");
    auto& music = manager.musicSources->CreateChild("MissionMusic").AddComponent<SoundSource>();
    music.clip = world.GetResources().LoadSound("Sounds/Music/Mission");
    music.loop = true;
    music.isMusic = true;
    music.playOnAwake = true;
}

}  // namespace

// The weapons must already be at standing height, since their local y is read once as the camera's
// high position. The controller keeps pointers to the player and the weapons, so both must outlive
// its use of them.
void AddBodyMovement(World& world, GameObject& body, ShooterPlayer& player, GameObject& weapons)
{
    body.tag = "Player";
    auto& controller = body.AddComponent<playercontroller>();
    controller.sharedHealth = &player;
    controller.mycamera = &weapons;
    controller.weaponroot = &weapons;
    // The weapons sit at the eyes: standing they stay where the kit put them.
    controller.camerahighposition = weapons.transform.LocalPosition().y;
    // Every layer except the player's own, so that checks made with this mask pass over the body
    // itself.
    controller.mask = ~LayerBit(kPlayerLayer);
    GiveBodySounds(world, body, controller);
}

void GiveBodySounds(World& world, GameObject& body, playercontroller& controller)
{
    Resources& r = world.GetResources();
    auto step = [&r](int n) { return r.LoadSound(sounds::Footstep(n)); };
    controller.walkloop = step(1);
    controller.runloop = step(2);
    controller.crouchloop = step(3);
    controller.climbloop = step(4);
    controller.jumpclip = step(2);
    controller.landclip = step(3);
    // Emptied first, so the list ends with exactly the kHits sounds, numbered from 1, whatever it
    // held before.
    controller.hurtsounds.clear();
    for (int n = 1; n <= sounds::kHits; ++n) controller.hurtsounds.push_back(r.LoadSound(sounds::Hit(n)));
    // Two separate sources, so a sound on one need not cut off a sound on the other.
    controller.myAudioSource = &body.CreateChild("Steps").AddComponent<SoundSource>();
    controller.myAudioSource2 = &body.CreateChild("Voice").AddComponent<SoundSource>();
}

void BuildMissionProps(World& world, const LevelLayout& layout)
{
    BuildLadders(world, layout);
    BuildStreetLights(world);
    BuildTurningProp(world);
    BuildAudioKeeper(world);
}

}  // namespace sl
