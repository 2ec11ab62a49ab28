#pragma once

#include <optional>

#include "platform/Difficulty.h"
#include "kit/SoldierSquad.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace sl {

class EnemySoldier;
class SoldierFigure;

// Fighting from cover: hidden behind it, or stepped out to one side to shoot.
enum class CoverPhase { None, Hide, Peek };

// How a soldier senses and fights: it patrols its route; a noise or a call makes it
// suspicious and turn toward it; seeing the player (within its view cone and sight range,
// with nothing solid between) makes it attack: it takes cover behind a crate close by,
// waits out its reaction time and fires bursts whose hits grow rarer with distance and with
// the player's speed; losing sight it searches where the player was last seen, then goes
// back to patrolling. It flees a live grenade. Hurt, it runs for cover and fights from it,
// hiding and peeking out by turns; on later missions the squad lobs a grenade now and
// then. It tells the kit when the player has a sign of it (seen, heard firing, heard
// close by). On the soldier's root, beside EnemySoldier.
class SoldierBrain : public Component {
public:
    static constexpr float kThinkInterval = 0.1f;  // seconds between looks round
    static constexpr float kSightRange = 70.0f;
    static constexpr float kViewHalfAngle = 65.0f;  // degrees either side of where it faces
    static constexpr float kFeelRange = 3.0f;       // sensed this close whatever the facing
    static constexpr float kAlertRadius = 25.0f;
    static constexpr float kRunSpeed = 3.5f;
    static constexpr float kTurnSpeed = 270.0f;    // degrees a second
    static constexpr float kShotInterval = 0.15f;  // within a burst
    static constexpr float kBurstPause = 1.1f;
    static constexpr float kFlinchTime = 0.5f;  // a hit holds its fire this long
    static constexpr float kDamagePerHit = 8.0f;
    static constexpr float kSuspiciousTime = 2.0f;
    static constexpr float kLookAroundTime = 3.0f;
    static constexpr float kLoseSightTime = 1.5f;  // seconds unseen before searching
    static constexpr float kCoverSearch = 10.0f;
    static constexpr float kHideTime = 1.6f;         // behind cover before peeking
    static constexpr float kPeekTime = 2.0f;         // out at the side before hiding again
    static constexpr float kPeekStep = 1.4f;         // how far to the side it steps to peek
    static constexpr float kHeardNear = 12.0f;       // the player hears a soldier this close
    static constexpr float kPlayerSight = 100.0f;    // how far the player spots a soldier in view
    static constexpr float kPlayerViewHalf = 55.0f;  // degrees either side of where the player looks
    static constexpr float kGrenadeNear = 8.0f;      // it throws only at a player this far off
    static constexpr float kGrenadeFar = 24.0f;
    static constexpr float kGrenadeWindUp = 3.0f;  // seconds of fighting before the first throw

    SoldierSquad* squad = nullptr;
    Difficulty difficulty{};

    // Every shot it fires, and each of those that strikes the player.
    Event<> onShot;
    Event<> onPlayerHit;

    SoldierState State() const { return state_; }
    CoverPhase Cover() const { return coverPhase_; }
    float FacingYaw() const { return yaw_; }
    // Heard or told of something at this place: look that way, unless already fighting.
    void Notice(Vec3 where);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Think();
    void Act(float dt);
    void Enter(SoldierState state);
    void StartAttack();
    bool SeesPlayer() const;
    bool ClearShot(Vec3 from, Vec3 to) const;
    Vec3 Eye() const;
    void HearNoises();
    void FleeDangers();
    void Patrol(float dt);
    void Fight(float dt);
    void Shoot();
    void TakeCover();
    void LeaveCover();
    void Crouch(bool down);
    // True while it holds its fire this frame.
    bool FightFromCover(float dt);
    bool ThrowGrenadeAtPlayer();
    void MarkNoticed(bool fired);
    bool InPlayersSight(Vec3 player, Vec3 here) const;
    float HitChance(float distance) const;
    std::optional<Vec3> CoverSpot(Vec3 threat) const;
    void MoveTo(Vec3 target, float speed);
    void Stop();
    void TurnToward(Vec3 point, float dt);
    void FollowPlacement();
    void FollowAgent();
    void Die();

    EnemySoldier* soldier_ = nullptr;
    Ref<SoldierSquad> squad_;
    int agent_ = -1;
    Vec3 placed_;  // where it last put its object
    SoldierState state_ = SoldierState::Patrol;
    float yaw_ = 0.0f;
    float thinkLeft_ = 0.0f;
    float stateTime_ = 0.0f;
    float lastHitPoints_ = 0.0f;
    Vec3 interest_;  // what it turns to while suspicious, where it searches
    Vec3 lastSeen_;
    float unseenFor_ = 0.0f;
    bool seesPlayer_ = false;
    float reactionLeft_ = 0.0f;
    int burstLeft_ = 0;
    float shotTimer_ = 0.0f;
    std::optional<Vec3> cover_;
    std::optional<Vec3> fleeTo_;
    int waypoint_ = 0;
    SoldierFigure* figure_ = nullptr;
    CoverPhase coverPhase_ = CoverPhase::None;
    float phaseLeft_ = 0.0f;
    Vec3 peekSpot_;
};

}  // namespace sl
