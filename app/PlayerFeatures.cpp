/*
 * Gives scripts the commands look, teleport and damage for the player's body and adds the dump
 * sections player and props. Each command parses its numbers first and then finds the body anew;
 * if either fails it returns a reason and changes nothing. The player section reports the view in
 * the degrees that look takes, so a script's turn can be compared with the dump. The props section
 * walks the active objects and files what it reads under their paths.
 */
#include <algorithm>
#include <cmath>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "app/Features.h"
#include "app/Game.h"
#include "platform/Audio.h"
#include "platform/Render.h"
#include "platform/Colliders.h"
#include "platform/Widgets.h"
#include "player/AudioManager.h"
#include "player/CameraLook.h"
#include "player/EdgeClimbTriggerActivate.h"
#include "player/Ladder1.h"
#include "player/Lightflicker.h"
#include "player/RotateObject.h"
#include "player/playercontroller.h"

namespace sl {

namespace {

using Result = std::optional<std::string>;
using nlohmann::json;

// The body the player moves: the object tagged "Player" that carries the controller.
playercontroller* FindBody(World& world)
{
    // Null when nothing has the tag or the tagged object lacks the controller. It is looked up at
    // each use, because a dead-body template can take the body's place.
    GameObject* o = world.FindWithTag("Player");
    return o ? o->GetComponent<playercontroller>() : nullptr;
}

// Reads exactly N numbers or returns nothing, so a caller never sees a half-filled array.
// ParseNumbers<2> turns "90 -10" into 90 and -10, but refuses "90 -10 5" for the leftover 5.
template <std::size_t N>
std::optional<std::array<float, N>> ParseNumbers(std::string_view args)
{
    std::array<float, N> numbers{};
    std::string_view rest = args;
    for (float& n : numbers) {
        auto [word, after] = script::SplitWord(rest);
        auto value = script::ParseNumber(word);
        if (!value) return std::nullopt;
        n = static_cast<float>(*value);
        rest = after;
    }
    if (!script::Trim(rest).empty()) return std::nullopt;
    return numbers;
}

json ToJson(Vec3 v) { return json::array({v.x, v.y, v.z}); }

// The view turns: the body to the yaw, the camera under it to the pitch.
void Look(playercontroller& body, float yaw, float pitch)
{
    // The body takes the yaw alone, with the other angles at zero, so looking up or down does not
    // tilt it.
    body.Object().SetEulerAngles({0.0f, yaw, 0.0f});
    GameObject* camera = body.mycamera;
    if (!camera) return;
    // A camera with a CameraLook is pitched through that component. One without it is turned
    // directly, in local angles, so that the body's yaw still carries over.
    if (auto* look = camera->GetComponent<CameraLook>())
        look->SetPitch(pitch);
    else
        camera->transform.SetLocalEulerAngles({pitch, 0.0f, 0.0f});
}

void AddPlayerCommands(Game& game)
{
    World& world = game.GetWorld();
    game.Runner().AddCommand("look", [&world](std::string_view args) -> Result {
        auto angles = ParseNumbers<2>(args);
        if (!angles) return "look: expected a yaw and a pitch in degrees";
        playercontroller* body = FindBody(world);
        if (!body) return "look: no player body in this scene";
        Look(*body, (*angles)[0], (*angles)[1]);
        return std::nullopt;
    });
    game.Runner().AddCommand("teleport", [&world](std::string_view args) -> Result {
        auto p = ParseNumbers<3>(args);
        // A point at infinity or NaN would poison the physics world and every distance after it.
        if (!p || !std::all_of(p->begin(), p->end(), [](float v) { return std::isfinite(v); }))
            return "teleport: expected X Y Z, finite numbers";
        playercontroller* body = FindBody(world);
        if (!body) return "teleport: no player body in this scene";
        body->Teleport({(*p)[0], (*p)[1], (*p)[2]});
        return std::nullopt;
    });
    game.Runner().AddCommand("damage", [&world](std::string_view args) -> Result {
        auto amount = ParseNumbers<1>(args);
        if (!amount) return "damage: expected an amount";
        playercontroller* body = FindBody(world);
        if (!body) return "damage: no player body in this scene";
        // Sent as a message instead of lowering hitpoints here, so the object's own handlers
        // decide the effect.
        body->Object().SendMessage("Damage", (*amount)[0]);
        return std::nullopt;
    });
}

json PlayerSection(World& world)
{
    playercontroller* body = FindBody(world);
    if (!body) {
        // The dead-body template took its place, or the scene has no body at all.
        GameObject* corpse = world.FindWithTag("Dead");
        // Null means neither a body nor a corpse. A corpse yields just the dead flag and the
        // position, so readers must not count on the other keys.
        if (!corpse) return nullptr;
        return {{"dead", true}, {"position", ToJson(corpse->Position())}};
    }
    const CharacterController* c = body->controller;
    // The view as the camera has it: yaw and pitch in degrees (pitch down positive, as `look` takes it).
    const auto* camera = body->Object().GetComponentInChildren<Camera>();
    // Without a camera the body's own angles are used, and the field of view below is reported as
    // 0.
    const Vec3 view = camera ? camera->Object().EulerAngles() : body->Object().EulerAngles();
    // Brings an angle into -180 to 180: 350 becomes -10 and 190 becomes -170. A pitch set as -10
    // would otherwise read back as 350.
    auto signedDegrees = [](float a) { return std::remainder(a, 360.0f); };
    // Parts that may be missing have a fallback, so the keys stay the same for every body: no
    // controller gives zero velocity and not grounded, and no health label gives the text made
    // from the hit points.
    return {
        {"yaw", signedDegrees(view.y)},
        {"pitch", signedDegrees(view.x)},
        {"fov", camera ? camera->ViewAngle() : 0.0f},
        {"position", ToJson(body->Object().Position())},
        {"velocity", ToJson(c ? c->Velocity() : Vec3{})},
        {"grounded", c && c->IsGrounded()},
        {"crouching", body->crouching},
        {"running", body->running},
        {"climbing", body->Climbing()},
        {"hitpoints", body->hitpoints},
        {"healthText", body->healthtext ? body->healthtext->text : playercontroller::HealthText(body->hitpoints)},
        {"cameraHeight", body->mycamera ? body->mycamera->transform.LocalPosition().y : 0.0f},
        {"painAlpha", body->painflashtexture ? body->painflashtexture->color.a : body->PainAlpha()},
        {"dead", body->Dead()},
    };
}

json PropsSection(World& world)
{
    // All five start as empty objects, so a scene without ladders shows an empty group and not
    // null.
    json ladders = json::object(), lights = json::object(), rotations = json::object(), triggers = json::object(),
         volumes = json::object();
    // A null parent adds nothing, and children without a SoundSource are skipped.
    auto addVolumes = [&volumes](GameObject* parent) {
        if (!parent) return;
        for (auto& child : parent->Children())
            if (auto* source = child->GetComponent<SoundSource>()) volumes[child->Path()] = source->volume;
    };
    // The path is the key, so of two objects with the same path the one visited later remains.
    world.ForEachActive([&](GameObject& o) {
        const std::string path = o.Path();
        // A ladder is listed only when both of its ends are set, since both positions are read.
        if (auto* ladder = o.GetComponent<Ladder1>(); ladder && ladder->ladderBottom && ladder->ladderTop)
            ladders[path] = {{"bottom", ToJson(ladder->ladderBottom->Position())},
                             {"top", ToJson(ladder->ladderTop->Position())}};
        // Only a light on the same object as a Lightflicker is listed; steady lights are left out.
        if (o.GetComponent<Lightflicker>())
            if (auto* light = o.GetComponent<Light>()) lights[path] = light->intensity;
        if (o.GetComponent<RotateObject>()) rotations[path] = ToJson(o.EulerAngles());
        // Reports the object's own box and the collider it is to activate, each under its own
        // path, so the dump shows which of the two is on.
        if (auto* edge = o.GetComponent<EdgeClimbTriggerActivate>()) {
            if (auto* own = o.GetComponent<BoxCollider>()) triggers[path] = own->Enabled();
            if (edge->triggerToActivate)
                triggers[edge->triggerToActivate->Object().Path()] = edge->triggerToActivate->Enabled();
        }
        if (auto* keeper = o.GetComponent<AudioManager>()) {
            addVolumes(keeper->soundSources);
            addVolumes(keeper->musicSources);
            // A placed source may be gone or inactive, and then it is left out. Sources under the
            // two parents above are listed without that check.
            for (const Ref<SoundSource>& placed : keeper->placedSources)
                if (const SoundSource* source = placed.Get(); source && source->Object().ActiveInHierarchy())
                    volumes[source->Object().Path()] = source->volume;
        }
    });
    return {{"ladders", ladders},
            {"lights", lights},
            {"rotations", rotations},
            {"triggers", triggers},
            {"volumes", volumes}};
}

}  // namespace

void AddPlayerFeatures(Game& game)
{
    AddPlayerCommands(game);
    World& world = game.GetWorld();
    // The lambdas hold the world by reference. Game declares it before the runner and the dump, so
    // it outlives both.
    game.Dump().AddSection("player", [&world] { return PlayerSection(world); });
    game.Dump().AddSection("props", [&world] { return PropsSection(world); });
}

}  // namespace sl
