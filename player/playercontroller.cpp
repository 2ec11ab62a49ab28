/*
 * Moves the body once a frame. Update takes health from the kit when it is shared, reads input,
 * then lets either Climb or Walk write moveDirection, which a single Move near the end turns into
 * motion. Camera height and animators are handled before that Move and landing after it, since a
 * landing is found by comparing ground contact with prevGrounded. airTime links the two: Walk
 * gathers it in the air and JudgeLanding turns it into fall damage. The weapon selector and the
 * yaw script are steered through flags written here.
 */
#include "player/playercontroller.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/InputActions.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/ShooterKit.h"
#include "platform/Widgets.h"
#include "player/WeaponSelector.h"
#include "player/YawLook.h"

namespace sl {

namespace {

constexpr float kHeadRoom = 2.2f;           // a crouch or stand-up needs this much clear above the origin
constexpr float kMovingShare = 0.1f;        // below this share of the speed the body counts as still
constexpr float kRunForwardSpeed = 0.5f;    // running needs more forward speed than this
constexpr float kLadderPullRadius = 0.05f;  // closer to the ladder's line than this, no pull
constexpr float kCameraEasing = 4.0f;       // share of the gap closed per second
constexpr float kAnimatorStep = 0.1f;       // the damping step handed to the animators
constexpr float kLandingPause = 0.8f;       // seconds between two landing sounds
constexpr float kPainFade = 0.5f;           // seconds the pain overlay takes to follow the health

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

float Held(const InputActions& input, std::string_view button) { return input.GetButton(button) ? 1.0f : 0.0f; }

// The animators' damped parameter: closes the gap by step / dampTime a step.
float Damp(float current, float target, float dampTime, float step)
{
    // With dampTime 2 and a step of 0.1, a call closes a twentieth of the gap: from 0 towards 4 it
    // gives 0.2, then 0.39. The cap at 1 prevents overshooting.
    return dampTime <= 0.0f ? target : current + (target - current) * std::min(1.0f, step / dampTime);
}

}  // namespace

float playercontroller::Now() const { return static_cast<float>(GetWorld().Time()); }

void playercontroller::Awake()
{
    GameObject& body = Object();
    // A child, so it goes with the body; only its world yaw is ever set.
    reference = &body.CreateChild("reference");
    // These lookups may come back empty; their users test for null, and Update does nothing at all
    // without a CharacterController.
    weaponanimator = weaponroot ? weaponroot->GetComponent<Animator>() : nullptr;
    headanimator = head ? head->GetComponent<Animator>() : nullptr;
    controller = body.GetComponent<CharacterController>();
    rotatescript = body.GetComponent<YawLook>();
    inventory = body.GetComponentInChildren<WeaponSelector>(true);
    kitInput_ = body.GetComponent<ShooterInput>();
    // The random pick of Damage needs two sounds; with fewer the body is hurt in silence.
    if (hurtsounds.size() < 2)
        std::cerr << "playercontroller on " << body.Path() << ": fewer than two hurt sounds, hurts stay silent\n";
}

void playercontroller::Start()
{
    speed = normalspeed;
    if (painflashtexture) painflashtexture->color.a = 0.0f;
    cameranextposition = camerahighposition;
}

// Adds either the kit's move or the MoveX/MoveY axes and keys to the Horizontal/Vertical axes, not
// both. The sum is clamped, so two sources pushing the same way give 1, not 2.
Vec2 playercontroller::ReadMove() const
{
    const InputActions* input = GetServices().input;
    Vec2 move;
    if (input) move = {input->GetAxis(action::Horizontal), input->GetAxis(action::Vertical)};
    // The move controls the kit reads also walk the body: the touch joystick and the keys.
    if (kitInput_)
        move = move + kitInput_->move;
    else if (input)
        move = move + Vec2{input->GetAxis(action::MoveX) + Held(*input, action::Right) - Held(*input, action::Left),
                           input->GetAxis(action::MoveY) + Held(*input, action::Forward) - Held(*input, action::Back)};
    return {std::clamp(move.x, -1.0f, 1.0f), std::clamp(move.y, -1.0f, 1.0f)};
}

void playercontroller::Update()
{
    if (!controller || dead_) return;
    // Shared health overwrites whatever the body held: 73 kit points become 730 here.
    if (sharedHealth) hitpoints = sharedHealth->hitPoints * kPointsPerHealth;
    GameObject& body = Object();

    // 1. The movement frame follows the camera's yaw only.
    const float yaw = mycamera ? mycamera->EulerAngles().y : body.EulerAngles().y;
    reference->transform.SetEulerAngles({0.0f, yaw, 0.0f});
    forward = reference->transform.Forward();
    // Forward turned a quarter turn on the ground: (0, 0, 1) gives (1, 0, 0).
    right = {forward.z, 0.0f, -forward.x};

    // 2. and 3.
    const Vec2 move = ReadMove();
    // In the body's own axes z is forward speed, which Walk's run test relies on.
    localvelocity = body.transform.InverseTransformDirection(controller->Velocity());

    // canclimb keeps the value StandOrCrouch gave it on the ground, so a body that left the ground
    // crouched cannot climb until it has stood there upright.
    climbing_ = climbladder && !controller->IsGrounded() && canclimb;
    if (climbing_)
        Climb(move.y);
    else
        Walk(move.x, move.y);

    // 6. Death: the template takes the body's place; the rest of the frame still runs.
    if (hitpoints <= 0.0f && !sharedHealth) Die();

    EaseCamera();
    FeedAnimators();
    if (mycamera) {
        const Vec3 p = mycamera->transform.LocalPosition();
        cameranewposition = {p.x, cameranewpositionY, p.z};
        mycamera->transform.SetLocalPosition(cameranewposition);
    }

    // 10. to 12.
    controller->Move(moveDirection * GetWorld().DeltaTime());
    JudgeLanding();
    // Must follow JudgeLanding, which needs the previous frame's contact; set earlier, take-offs
    // and landings would never show.
    prevGrounded = controller->IsGrounded();

    // 13. No clamp: the last step may pass the maximum by less than a frame's worth.
    if (!sharedHealth && hitpoints < maxhitpoints) hitpoints += regen * GetWorld().DeltaTime();
    ShowHealth();
}

void playercontroller::Climb(float v)
{
    if (inventory) inventory->hideweapons = true;
    // A fall from the ladder is timed from letting go, not from before the climb.
    airTime = 0.0f;
    crouching = false;
    if (myAudioSource) {
        // Climb does not set speed, so the last walking value is used: at 4, movement under 0.4
        // units a second counts as still.
        if (speed > 0.0f && localvelocity.Length() / speed >= kMovingShare) {
            myAudioSource->clip = climbloop;
            if (!myAudioSource->IsPlaying()) {
                myAudioSource->loop = true;
                myAudioSource->Play();
            }
        } else {
            myAudioSource->Stop();
        }
    }
    const Vec3 d = ladderposition - Object().Position();
    // The pull has unit length at any distance beyond the radius; closer in it is dropped, where a
    // full step could carry the body past the point.
    addVector = d.Length() > kLadderPullRadius ? d.Normalized() : Vec3{};
    if (rotatescript) {
        rotatescript->climbing = true;
        rotatescript->ladderFacing = ladderforward;
    }
    targetDirection = (climbdirection * v).Normalized() + addVector;
    // Replacing the whole vector also drops any fall speed gathered before the ladder was caught.
    moveDirection = targetDirection * climbspeed;
}

void playercontroller::Walk(float h, float v)
{
    if (inventory) inventory->hideweapons = false;
    if (rotatescript) rotatescript->climbing = false;
    // Normalizing keeps diagonals from being faster: h and v of 1 would otherwise give a length of
    // 1.41.
    targetDirection = (right * h + forward * v).Normalized();
    targetVelocity = targetDirection;

    const InputActions* input = GetServices().input;
    if (controller->IsGrounded()) {
        airTime = 0.0f;
        // A toggle here reaches the controller's height through StandOrCrouch in the same frame.
        // TryJump comes later, so standing up for a jump changes the height only at the next
        // grounded frame.
        if (input && input->GetButtonDown(action::Crouch)) crouchcheck();
        StandOrCrouch();
        TryJump();
        PlayMovementSound();
    } else {
        airTime += GetWorld().DeltaTime();
        moveDirection.y -= gravity * GetWorld().DeltaTime();
        // Pushed on in each airborne frame, so the wait runs from the landing: with an interval of
        // 1.5, last airborne at 10.0 allows a jump after 11.5.
        nextjump = Now() + jumpinterval;
        if (myAudioSource) myAudioSource->Stop();
    }

    // "Run" is the desktop's and the touch controls' own name for the run button.
    const bool runHeld = input && (input->GetButton(action::Fire2) || input->GetButton(action::Run));
    const bool mayRun = runHeld && canrun && canrun2;
    // localvelocity was read before this frame's move, so a run starts only once the body already
    // moves forward; purely sideways or backward motion keeps the normal speed.
    if (mayRun && localvelocity.z > kRunForwardSpeed) {
        running = true;
        speed = runspeed;
    } else {
        running = false;
        speed = crouching ? crouchspeed : normalspeed;
    }

    // WeaponSelector clears this flag during a switch. Only x and z stop then; y is left alone, so
    // gravity and jumps go on.
    if (respondstoInput) {
        targetVelocity = targetDirection * speed;
        moveDirection.x = targetVelocity.x;
        moveDirection.z = targetVelocity.z;
    } else {
        moveDirection.x = 0.0f;
        moveDirection.z = 0.0f;
    }
}

void playercontroller::StandOrCrouch()
{
    const float height = crouching ? crouchHeight : normalHeight;
    canrun = canrun2 = canclimb = !crouching;
    // A centre at half the height keeps the feet at the origin: height 2 gives 1, a crouch of 1
    // gives 0.5.
    controller->center = {0.0f, height * 0.5f, 0.0f};
    controller->height = height;
    cameranextposition = crouching ? cameralowposition : camerahighposition;
}

void playercontroller::TryJump()
{
    const InputActions* input = GetServices().input;
    // A held button counts, so the body jumps again once nextjump has passed.
    const bool jump = input && input->GetButton(action::Jump) && Now() > nextjump;
    // Not reached in the air, so the flag raised by a jump stays up until the next grounded frame.
    for (Animator* a : {weaponanimator, headanimator})
        if (a) a->SetBool("jump", jump);
    if (!jump) return;
    nextjump = Now() + jumpinterval;
    // Used as an upward speed in units a second, which gravity then wears down in Walk.
    moveDirection.y = jumpHeight;
    if (myAudioSource) myAudioSource->PlayOneShot(jumpclip);
    if (crouching) crouchcheck();
}

void playercontroller::PlayMovementSound()
{
    if (!myAudioSource) return;
    SoundSource& source = *myAudioSource;
    // `speed` is still last frame's here.
    const bool moving = speed > 0.0f && localvelocity.Length() / speed >= kMovingShare;
    if (!moving) {
        source.Stop();
        return;
    }
    // Exact comparison works because Walk copies speed straight from these fields.
    if (speed == runspeed) {
        if (source.clip == walkloop || source.clip == crouchloop) source.clip = runloop;
    } else if (speed == crouchspeed) {
        if (source.clip == walkloop || source.clip == runloop) source.clip = crouchloop;
    } else {
        source.clip = walkloop;
    }
    if (!source.IsPlaying()) {
        source.loop = true;
        source.Play();
    }
}

void playercontroller::Die()
{
    GameObject& body = Object();
    // Makes later Updates return at once, so the template is spawned only once.
    dead_ = true;
    if (Deadplayer) GetWorld().Instantiate(Deadplayer, body.Position(), body.transform.Rotation());
    body.Destroy();
}

void playercontroller::EaseCamera()
{
    const float current = mycamera ? mycamera->transform.LocalPosition().y : cameranextposition;
    // At 0.02 seconds a frame the share is 0.08, so a crouch from 1.75 to 0.9 first lowers the
    // camera to 1.682.
    cameranewpositionY = Lerp(current, cameranextposition, GetWorld().DeltaTime() * kCameraEasing);
}

void playercontroller::FeedAnimators()
{
    speedParameter_ = Damp(speedParameter_, localvelocity.Length(), dampTime, kAnimatorStep);
    for (Animator* a : {weaponanimator, headanimator}) {
        if (!a) continue;
        a->SetBool("grounded", controller->IsGrounded());
        a->SetFloat("speed", speedParameter_);
    }
}

void playercontroller::JudgeLanding()
{
    const bool grounded = controller->IsGrounded();
    // Any loss of ground counts as a take-off, whether jumped or stepped off an edge.
    if (prevGrounded && !grounded) {
        if (myAudioSource2) myAudioSource2->PlayOneShot(jumpclip);
        return;
    }
    if (prevGrounded || !grounded) return;
    // Walk clears airTime only on the next grounded frame, so the whole fall is still here: 2.5
    // seconds with falldamage 10 costs 50, or 5 kit points.
    if (airTime > falltreshold) Hurt(airTime * falldamage * 2.0f, true);
    if (myAudioSource2 && (!myAudioSource || !myAudioSource->IsPlaying()) && Now() > nextcheck)
        myAudioSource2->PlayOneShot(landclip);
    // Set even when the landing was silent, so quick bounces keep postponing the sound: after one
    // at 0.0, landings at 0.5 and 1.0 are both silent.
    nextcheck = Now() + kLandingPause;
}

void playercontroller::ShowHealth()
{
    if (healthtext) healthtext->text = HealthText(hitpoints);
    if (!painflashtexture) return;
    float& alpha = painflashtexture->color.a;
    alpha = Lerp(alpha, PainAlpha(), GetWorld().DeltaTime() / kPainFade);
}

std::string playercontroller::HealthText(float hitpoints)
{
    // nearbyint rounds halves to the even neighbour.
    const long long shown = static_cast<long long>(std::nearbyint(hitpoints / kPointsPerHealth));
    // So 725 points read 72 and 735 read 74.
    return std::to_string(shown);
}

// At 250 of 1000 the overlay aims for 0.75. The clamp covers health below zero and regeneration
// that passed the maximum.
float playercontroller::PainAlpha() const { return std::clamp(1.0f - hitpoints / maxhitpoints, 0.0f, 1.0f); }

void playercontroller::crouchcheck()
{
    const Vec3 origin = Object().Position();
    // The test guards both directions, so under a ceiling at 1.5 a crouched body stays down.
    if (GetWorld().Raycast(origin, {0.0f, 1.0f, 0.0f}, kHeadRoom, mask)) return;
    crouching = !crouching;
}

void playercontroller::Damage(float damage) { Hurt(damage, false); }

void playercontroller::Hurt(float damage, bool fall)
{
    if (recoilCamera) recoilCamera->SendMessage("dorecoil", damage / 3.0f);
    const bool quiet = !myAudioSource || !myAudioSource->IsPlaying();
    if (quiet && hitpoints >= 0.0f && hurtsounds.size() >= 2 && myAudioSource2) {
        Random& random = GetWorld().GetCosmeticRandom();
        // Slot 0 holds the last sound played, so the draw starts at 1: from A, B, C a draw of 2
        // plays C and leaves C, B, A.
        const int i = random.Range(1, static_cast<int>(hurtsounds.size()));
        myAudioSource2->clip = hurtsounds[i];
        myAudioSource2->pitch = 0.9f + 0.1f * random.Value();
        myAudioSource2->Play();
        std::swap(hurtsounds[i], hurtsounds[0]);  // the sound just heard cannot come next
    }
    if (sharedHealth) {
        DealDamage(Object(), HitZone::Torso, damage / kPointsPerHealth,
                   {false, {}, false, false, fall ? DamageCause::Fall : DamageCause::None});
        // Read back rather than subtracted, so the body shows what the kit made of the damage.
        hitpoints = sharedHealth->hitPoints * kPointsPerHealth;
        return;
    }
    // Nothing dies here; Update calls Die if the points are still at or below zero at its next
    // check.
    hitpoints -= damage;
}

void playercontroller::Teleport(Vec3 position)
{
    Object().SetPosition(position);
    if (controller) controller->ResetMotion();
    // Clearing the motion and airTime drops an interrupted fall, so arriving costs no health;
    // prevGrounded false keeps JudgeLanding from hearing a take-off.
    moveDirection = {};
    airTime = 0.0f;
    prevGrounded = false;
}

bool playercontroller::OnMessage(std::string_view message, float value)
{
    if (message != "Damage") return false;
    Damage(value);
    return true;
}

}  // namespace sl
