/*
 * Builds a small world in which a player body can be stepped frame by frame under scripted input.
 * The constructor first connects the input and preference services, then creates the solids and
 * the body with everything its controller refers to. Tests then press buttons or set axes on the
 * touch controls, advance by frames or seconds, and read the results through the stored pointers.
 * Those pointers refer to objects created in the scene's own world, so they must not be used after
 * the scene is gone.
 */
#pragma once

#include <memory>

#include "engine/Engine.h"
#include "kit/TouchControls.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Colliders.h"
#include "platform/ShooterKit.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "player/CameraLook.h"
#include "player/playercontroller.h"
#include "tests/support/MemoryPreferences.h"
#include "platform/FrameRate.h"

namespace sl::test {

// A floor, a low roof over one corner and a body with its controller, camera,
// sounds, label and overlay; input through the touch controls.
struct BodyScene {
    static constexpr float kStep = kFrameTime;

    Engine world;
    TouchControls touch;
    MemoryPreferences prefs;
    GameObject* body = nullptr;
    playercontroller* controller = nullptr;
    GameObject* camera = nullptr;
    Label* health = nullptr;
    Image* pain = nullptr;
    SoundSource* steps = nullptr;
    SoundSource* voice = nullptr;
    SoundClipPtr jump, land;

    explicit BodyScene(float regen = 100.0f, int hurtSounds = 3)
    {
        // The services receive the addresses of members and the poller captures this, so a scene
        // has to stay where it was constructed and must not be copied or moved.
        world.GetServices().input = &touch;
        world.GetServices().prefs = &prefs;
        world.AddFramePoller([this] { touch.BeginFrame(); });
        world.Build([&](World& w) {
            // Centred at -0.5 with a height of 1, the floor has its top at y = 0, so heights in
            // tests read as heights above the ground.
            Solid(w, "Floor", {0, -0.5f, 0}, {200, 1, 200});
            Solid(w, "Roof", {20, 2.2f, 0}, {4, 0.2f, 4});  // underside 2.1 over the ground
            Body(w, regen, hurtSounds);
        });
    }

    static GameObject& Solid(World& w, const char* name, Vec3 at, Vec3 size)
    {
        GameObject& o = w.CreateRoot(name);
        o.transform.SetLocalPosition(at);
        o.AddComponent<BoxCollider>().size = size;
        return o;
    }

    void Body(World& w, float regen, int hurtSounds)
    {
        body = &w.CreateRoot("Player");
        body->tag = "Player";
        body->layer = kPlayerLayer;
        auto& capsule = body->AddComponent<CharacterController>();
        capsule.radius = 0.4f;
        capsule.center = {0, 1, 0};
        controller = &body->AddComponent<playercontroller>();
        controller->regen = regen;
        // Every layer except the player's own, so the body's capsule is left out of whatever the
        // controller checks with this mask.
        controller->mask = ~LayerBit(kPlayerLayer);
        Resources& r = w.GetResources();
        controller->walkloop = r.LoadSound("Walk");
        controller->runloop = r.LoadSound("Run");
        controller->crouchloop = r.LoadSound("Crouch");
        controller->climbloop = r.LoadSound("Climb");
        jump = controller->jumpclip = r.LoadSound("Jump");
        land = controller->landclip = r.LoadSound("Land");
        // The number of hurt sounds is a parameter, so a test can also build a body that has none.
        for (int i = 0; i < hurtSounds; ++i) controller->hurtsounds.push_back(r.LoadSound("Hurt" + std::to_string(i)));
        steps = controller->myAudioSource = &body->CreateChild("Steps").AddComponent<SoundSource>();
        voice = controller->myAudioSource2 = &body->CreateChild("Voice").AddComponent<SoundSource>();
        GameObject& head = body->CreateChild("Head");
        head.AddComponent<Animator>();
        camera = &head.CreateChild("Camera");
        // Starts the camera at the controller's own high position, so changing that value's
        // default needs no change here.
        camera->transform.SetLocalPosition({0, controller->camerahighposition, 0});
        camera->AddComponent<CameraLook>();
        controller->mycamera = controller->recoilCamera = camera;
        controller->head = &head;
        health = &w.CreateRoot("Health").AddComponent<Label>();
        pain = &w.CreateRoot("Pain").AddComponent<Image>();
        controller->healthtext = health;
        controller->painflashtexture = pain;
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
    // Adding 0.5 before the cast rounds to the nearest frame; a quotient of 77.99 gives 78 frames
    // instead of 77.
    void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }
    // One frame with the button pressed; it stays held until Release.
    void Press(std::string_view button)
    {
        touch.Hold(button);
        Frames(1);
    }
    CharacterController& Capsule() { return *controller->controller; }
    Vec3 Position() { return body->Position(); }
    // Settles the body on the floor past the first 1.2 s, when jumps are allowed.
    void Settle() { Seconds(1.3f); }
};

}  // namespace sl::test
