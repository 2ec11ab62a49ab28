#pragma once

#include <vector>

#include "platform/Colliders.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Resources.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"

namespace sl {

class Animator;
class CameraLook;
class GameObject;
class Image;
class Label;
class ShooterInput;
class ShooterPlayer;
class SoundSource;
class WeaponSelector;
class YawLook;

// Moves a first-person body: walking, running, crouching, jumping, falling and
// climbing ladders; its sounds, animators, camera height, fall damage, health,
// pain overlay and death. Field names are the scene's.
class playercontroller : public Component {
public:
    // The body counts its health in tenths of the kit's points: full health is the kit's 100
    // and the body's 1000, and the health label shows the kit's number.
    static constexpr float kPointsPerHealth = 10.0f;

    // --- set in the scene ---------------------------------------------------
    bool respondstoInput = true;
    GameObject* mycamera = nullptr;
    float jumpHeight = 2.0f;
    float jumpinterval = 1.5f;
    float regen = 100.0f;
    Label* healthtext = nullptr;
    std::vector<SoundClipPtr> hurtsounds;
    Image* painflashtexture = nullptr;
    GameObject* recoilCamera = nullptr;
    float gravity = 20.0f;
    float normalspeed = 4.0f;
    float runspeed = 8.0f;
    float crouchspeed = 1.0f;
    float normalHeight = 2.0f;
    float crouchHeight = 1.0f;
    float camerahighposition = 1.75f;
    float cameralowposition = 0.9f;
    float dampTime = 2.0f;
    float climbspeed = 2.0f;
    float falldamage = 0.0f;
    float falltreshold = 2.0f;
    SoundSource* myAudioSource = nullptr;
    SoundSource* myAudioSource2 = nullptr;
    SoundClipPtr walkloop, runloop, crouchloop, climbloop;
    SoundClipPtr jumpclip, landclip;
    Prefab Deadplayer;
    GameObject* weaponroot = nullptr;
    GameObject* head = nullptr;
    unsigned mask = AllLayers;
    // When set, the body keeps no health of its own: the kit player's hit points are the one
    // health, as in the mission level, and `hitpoints` follows them.
    ShooterPlayer* sharedHealth = nullptr;

    // --- written by ladders -----------------------------------------------------
    bool climbladder = false;
    Vec3 ladderposition;
    Vec3 ladderforward;
    Vec3 climbdirection;

    // --- read by others ---------------------------------------------------------
    bool running = false;
    Vec3 localvelocity;

    // --- its own state ----------------------------------------------------------
    GameObject* reference = nullptr;
    Vec3 forward{0.0f, 0.0f, 1.0f};
    Vec3 right;
    float nextjump = 1.2f;
    float maxhitpoints = kFullHitPoints * kPointsPerHealth;
    float hitpoints = kFullHitPoints * kPointsPerHealth;
    float speed = 0.0f;
    bool crouching = false;
    bool canrun = true;
    bool canrun2 = true;
    bool canclimb = true;
    float cameranextposition = 0.0f;
    float cameranewpositionY = 0.0f;
    Vec3 cameranewposition;
    Vec3 targetDirection, targetVelocity, addVector;
    Vec3 moveDirection;
    float airTime = 0.0f;
    bool prevGrounded = false;
    float nextcheck = 0.0f;
    Animator* weaponanimator = nullptr;
    Animator* headanimator = nullptr;
    CharacterController* controller = nullptr;
    YawLook* rotatescript = nullptr;
    WeaponSelector* inventory = nullptr;

    // Stands up or crouches down when nothing is within 2.2 units above the body.
    void crouchcheck();
    void Damage(float damage);
    // Damage from a fall or from anything else; the mission level tells them apart.
    void Hurt(float damage, bool fall);
    // Puts the body at `position` with its motion started again.
    void Teleport(Vec3 position);
    // The health label's text for these hit points.
    static std::string HealthText(float hitpoints);
    float PainAlpha() const;
    // This frame took the ladder branch.
    bool Climbing() const { return climbing_; }
    bool Dead() const { return dead_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    bool OnMessage(std::string_view message, float value) override;

private:
    Vec2 ReadMove() const;
    void Climb(float v);
    void Walk(float h, float v);
    void StandOrCrouch();
    void TryJump();
    void PlayMovementSound();
    void Die();
    void EaseCamera();
    void FeedAnimators();
    void JudgeLanding();
    void ShowHealth();
    float Now() const;

    ShooterInput* kitInput_ = nullptr;
    float speedParameter_ = 0.0f;
    bool dead_ = false;
    bool climbing_ = false;
};

}  // namespace sl
