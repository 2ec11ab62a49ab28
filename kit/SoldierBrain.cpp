/*
 * Runs one soldier: what it notices, which state that puts it in, and how it moves and shoots.
 * Update deals with death and outside placement first, then lets Think look and choose at
 * intervals, Act carry the choice out, and FollowAgent copy the agent's position and the yaw back
 * to the object. What Think finds, such as seesPlayer_, lastSeen_ and fleeTo_, stays in force
 * until the next look, so Act can work from slightly old knowledge. The squad supplies the
 * player's position, noises, dangers, cover boxes and the path agents, and holds the grenade clock
 * its soldiers share.
 */
#include "kit/SoldierBrain.h"

#include <algorithm>
#include <cmath>

#include "kit/Grenade.h"
#include "kit/Scatter.h"
#include "kit/SoldierBody.h"
#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"

namespace sl {

namespace {

// Ground distance at which a place counts as reached; Fight halves it for the run to cover, and
// Think doubles it for ending a search.
constexpr float kArrived = 1.0f;
constexpr float kAimTolerance = 20.0f;     // degrees off the player at which it still fires
constexpr float kDistanceFalloff = 60.0f;  // units at which a shot no longer hits on aim alone
constexpr float kFastPlayer = 5.0f;        // units a second at which moving counts in full
constexpr float kMovingShare = 0.6f;       // of the hit chance a fast mover takes away
constexpr float kCrouch = 0.6f;            // of its height, down behind cover
constexpr float kGravity = 9.81f;

// The upward tilt of a throw that lands a grenade about `distance` ahead on level ground,
// from the thrower's hand; the kit's throw adds its own lift to the aim.
float LobAngle(float distance, float handHeight)
{
    // Tries tilts a degree at a time and keeps the one landing nearest. Flight time is the
    // positive root of the fall from hand height, so a distance out of reach gets the closest
    // throw there is.
    float best = 0.0f;
    float bestError = 1e9f;
    for (float degrees = -30.0f; degrees <= 45.0f; degrees += 1.0f) {
        const float a = degrees * kDegToRad;
        const float across = ThrownGrenade::kThrowSpeed * std::cos(a);
        const float up = ThrownGrenade::kThrowSpeed * std::sin(a) + ThrownGrenade::kLift;
        const float flight = (up + std::sqrt(up * up + 2.0f * kGravity * handHeight)) / kGravity;
        const float error = std::fabs(across * flight - distance);
        if (error < bestError) {
            bestError = error;
            best = a;
        }
    }
    return best;
}

}  // namespace

void SoldierBrain::Start()
{
    soldier_ = Object().GetComponent<EnemySoldier>();
    squad_ = squad;
    // Without a soldier or a squad the brain stays idle: Update tests the same two before anything
    // else.
    if (!soldier_ || !squad_) return;
    soldier_->walksRoute = false;
    soldier_->hitPoints = difficulty.hitPoints;
    // Taken after the difficulty has set the hit points; otherwise the first Think could read the
    // change as a wound.
    lastHitPoints_ = soldier_->hitPoints;
    yaw_ = Object().transform.LocalEulerAngles().y;
    squad_->Join(*this);
    figure_ = Object().GetComponentInChildren<SoldierFigure>();
    // Agent and object start from the same point, so FollowPlacement doesn't mistake the start for
    // a move by someone else.
    placed_ = Object().Position();
    agent_ = squad_->AddAgent(placed_);
    // Soldiers look round at different moments, so no frame does all the looking.
    thinkLeft_ = kThinkInterval * static_cast<float>(Object().SiblingIndex() % 5) / 5.0f;
    burstLeft_ = difficulty.burstLength;
}

void SoldierBrain::OnDisable()
{
    // The squad may be gone before its soldiers, hence the check through the reference. Setting
    // agent_ to -1 keeps the same agent from being removed twice.
    if (SoldierSquad* s = squad_.Get(); s && agent_ >= 0) s->RemoveAgent(agent_);
    agent_ = -1;
}

void SoldierBrain::Update()
{
    // Dead is final, which makes Die run only once.
    if (!soldier_ || !squad_ || state_ == SoldierState::Dead) return;
    if (soldier_->IsDead()) {
        Die();
        return;
    }
    // Has to come before FollowAgent, which would otherwise write the agent's old position over
    // the new placement.
    FollowPlacement();
    const float dt = GetWorld().DeltaTime();
    if (dt <= 0.0f) return;
    stateTime_ += dt;
    thinkLeft_ -= dt;
    if (thinkLeft_ <= 0.0f) {
        // Added rather than set, so a late frame's overshoot shortens the next wait and the looks
        // keep their average pace.
        thinkLeft_ += kThinkInterval;
        Think();
    }
    Act(dt);
    FollowAgent();
}

void SoldierBrain::Die()
{
    Enter(SoldierState::Dead);
    // Only the hiding phase crouches the body, so only then must its height be restored.
    if (coverPhase_ == CoverPhase::Hide) Crouch(false);
    coverPhase_ = CoverPhase::None;
    if (agent_ >= 0) squad_->RemoveAgent(agent_);
    agent_ = -1;
}

void SoldierBrain::Enter(SoldierState state)
{
    state_ = state;
    // The suspicious and search limits and the grenade wind-up all count from here, so entering a
    // state again restarts them.
    stateTime_ = 0.0f;
}

Vec3 SoldierBrain::Eye() const { return Object().Position() + Vec3{0.0f, kEyeHeight, 0.0f}; }

bool SoldierBrain::ClearShot(Vec3 from, Vec3 to) const
{
    const Vec3 along = to - from;
    const float distance = along.Length();
    // Soldiers do not block each other's view; the level and the player's capsule do.
    const auto hit = GetWorld().Raycast(from, along, distance, ~LayerBit(kEnemyLayer));
    // The player's own capsule ends the ray too, and that counts as clear.
    return !hit || hit->collider->Object().layer == kPlayerLayer;
}

bool SoldierBrain::SeesPlayer() const
{
    if (!squad_->PlayerAlive()) return false;
    const Vec3 chest = squad_->PlayerPosition() + Vec3{0.0f, kChestHeight, 0.0f};
    const Vec3 to = chest - Eye();
    const float distance = to.Length();
    if (distance > kSightRange) return false;
    // Inside kFeelRange the facing doesn't matter, but the ray below must still be clear. That ray
    // comes last, after the cheaper tests have ruled out what they can.
    if (distance > kFeelRange && std::fabs(YawDifference(yaw_, YawOf(to))) > kViewHalfAngle) return false;
    return ClearShot(Eye(), chest);
}

void SoldierBrain::Notice(Vec3 where)
{
    // An attacking soldier isn't distracted by noise. One already suspicious takes the newer place
    // and starts its wait again.
    if (state_ == SoldierState::Attack || state_ == SoldierState::Dead) return;
    interest_ = where;
    Enter(SoldierState::Suspicious);
}

void SoldierBrain::Think()
{
    seesPlayer_ = SeesPlayer();
    // Being hit tells it where the shooter is.
    const bool hurt = soldier_->hitPoints < lastHitPoints_;
    lastHitPoints_ = soldier_->hitPoints;
    // A hit throws its aim: the next shot waits.
    if (hurt) shotTimer_ = std::max(shotTimer_, kFlinchTime);
    // A wound counts as a sighting even from behind: the soldier learns the player's present
    // position and attacks without having seen him.
    if (seesPlayer_ || (hurt && squad_->PlayerAlive())) {
        lastSeen_ = squad_->PlayerPosition();
        unseenFor_ = 0.0f;
        if (state_ != SoldierState::Attack) StartAttack();
        // Follows StartAttack, whose own choice of cover this replaces with one it also hides
        // behind.
        if (hurt) TakeCover();
    } else {
        // Think runs once an interval, so the whole interval is added instead of the frame time.
        unseenFor_ += kThinkInterval;
        HearNoises();
    }
    FleeDangers();
    MarkNoticed(false);

    switch (state_) {
    // While taking turns at cover, the time allowed without a sighting grows by one hide and one
    // peek. That leaves room to step out and find the player again before giving up.
    case SoldierState::Attack:
        // Hidden behind cover it cannot see the player, so it does not count that as losing him.
        if ((unseenFor_ > kLoseSightTime && coverPhase_ == CoverPhase::None) ||
            unseenFor_ > kLoseSightTime + kHideTime + kPeekTime || !squad_->PlayerAlive()) {
            // The search heads for the last known place, and LeaveCover stands the soldier up
            // before it sets off.
            interest_ = lastSeen_;
            LeaveCover();
            Enter(SoldierState::Search);
        }
        break;
    case SoldierState::Suspicious:
        if (stateTime_ > kSuspiciousTime) Enter(SoldierState::Search);
        break;
    case SoldierState::Search:
        // The time includes the run there. Act stops within kArrived, so a soldier that got there
        // is well inside the doubled distance.
        if (stateTime_ > kLookAroundTime && FlatLength(interest_ - Object().Position()) < kArrived * 2.0f)
            Enter(SoldierState::Patrol);
        // Searching too long for a place it cannot reach ends as well.
        if (stateTime_ > 30.0f) Enter(SoldierState::Patrol);
        break;
    default: break;
    }
}

void SoldierBrain::StartAttack()
{
    Enter(SoldierState::Attack);
    reactionLeft_ = difficulty.reactionTime;
    burstLeft_ = difficulty.burstLength;
    shotTimer_ = 0.0f;
    // Needs lastSeen_, which Think sets just before the call.
    cover_ = CoverSpot(lastSeen_);
    squad_->Alert(*this, lastSeen_, kAlertRadius);
}

void SoldierBrain::HearNoises()
{
    const Vec3 here = Object().Position();
    // With several noises in earshot, the last in the list decides where it turns.
    for (const Noise& noise : squad_->Noises())
        if ((noise.where - here).Length() <= noise.radius) Notice(noise.where);
}

void SoldierBrain::FleeDangers()
{
    const Vec3 here = Object().Position();
    // Cleared at each look, so the flight ends once no danger is near.
    fleeTo_.reset();
    for (const Danger& danger : squad_->Dangers()) {
        if (!danger.byPlayer) continue;
        const Vec3 away = here - danger.where;
        const float distance = FlatLength(away);
        if (distance > danger.radius + 1.0f) continue;
        const Vec3 flat = Vec3{away.x, 0.0f, away.z};
        const Vec3 direction = distance > 0.01f ? flat * (1.0f / distance) : Vec3{1.0f, 0.0f, 0.0f};
        // The goal is measured from the soldier, not the danger: with radius 5 and the soldier 4
        // away, it runs 8 further and ends 12 away. Standing right on the danger, it goes along
        // +x.
        fleeTo_ = here + direction * (danger.radius + 3.0f);
    }
}

std::optional<Vec3> SoldierBrain::CoverSpot(Vec3 threat) const
{
    const Vec3 here = Object().Position();
    std::optional<Vec3> best;
    // Starting at the search limit makes it the cut-off: boxes whose spot lies further off are
    // never taken.
    float bestDistance = kCoverSearch;
    for (const Bounds& box : squad_->Cover()) {
        const Vec3 centre = (box.min + box.max) * 0.5f;
        Vec3 away = centre - threat;
        away.y = 0.0f;
        const float far = FlatLength(away);
        if (far < 0.01f) continue;
        // Half the longer side plus a gap: a box 2 by 1 gives 1.8. With the threat 10 from its
        // centre, the spot lies 11.8 from the threat on the same line, so the box is between them.
        const float reach = std::max(box.max.x - box.min.x, box.max.z - box.min.z) * 0.5f + 0.8f;
        const Vec3 spot = Vec3{centre.x, here.y, centre.z} + away * (reach / far);
        const float distance = FlatLength(spot - here);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = spot;
        }
    }
    return best;
}

void SoldierBrain::Act(float dt)
{
    // Flight overrides whatever the state wants without changing it, so the soldier takes up the
    // state again afterwards.
    if (fleeTo_) {
        LeaveCover();
        MoveTo(*fleeTo_, kRunSpeed);
        TurnToward(*fleeTo_, dt);
        return;
    }
    switch (state_) {
    case SoldierState::Patrol: Patrol(dt); break;
    case SoldierState::Suspicious:
        Stop();
        TurnToward(interest_, dt);
        break;
    case SoldierState::Attack: Fight(dt); break;
    case SoldierState::Search:
        if (FlatLength(interest_ - Object().Position()) > kArrived) {
            MoveTo(interest_, kRunSpeed);
            TurnToward(interest_, dt);
        } else {
            Stop();
            // Left to grow here; FollowAgent wraps it back into one turn.
            yaw_ += 90.0f * dt;  // looks round
        }
        break;
    case SoldierState::Dead: break;
    }
}

void SoldierBrain::Patrol(float dt)
{
    const GameObject* route = soldier_->patrolRoute;
    if (!route || route->ChildCount() == 0) {
        Stop();
        return;
    }
    // Wrapped again at each use, so the index stays valid if the route has lost points since.
    waypoint_ %= static_cast<int>(route->ChildCount());
    const Vec3 target = route->Child(static_cast<std::size_t>(waypoint_))->Position();
    if (FlatLength(target - Object().Position()) < kArrived) {
        waypoint_ = (waypoint_ + 1) % static_cast<int>(route->ChildCount());
        return;
    }
    MoveTo(target, soldier_->walkSpeed);
    // Faces the way it is really going, since the agent's path may bend away from the straight
    // line to the waypoint. Near standstill the velocity gives no usable direction, so the facing
    // is kept.
    const Vec3 velocity = squad_->AgentVelocity(agent_);
    if (FlatLength(velocity) > 0.1f) TurnToward(Object().Position() + velocity, dt);
}

void SoldierBrain::TakeCover()
{
    // Another hit while hidden doesn't start the hiding time over.
    if (coverPhase_ == CoverPhase::Hide) return;
    const Vec3 threat = squad_->PlayerPosition();
    cover_ = CoverSpot(threat);
    if (!cover_) return;
    // Peeking steps out beside the crate, across the line to the player.
    Vec3 across{threat.z - cover_->z, 0.0f, cover_->x - threat.x};
    const float length = FlatLength(across);
    across = length > 0.01f ? across * (1.0f / length) : Vec3{1.0f, 0.0f, 0.0f};
    const float side = GetWorld().GetRandom().Value() < 0.5f ? -1.0f : 1.0f;
    // With the player at the origin and cover at z = 10, across is (-1, 0, 0), so the peek goes
    // kPeekStep to either side along x.
    peekSpot_ = *cover_ + across * (kPeekStep * side);
    coverPhase_ = CoverPhase::Hide;
    phaseLeft_ = kHideTime;
}

void SoldierBrain::LeaveCover()
{
    if (coverPhase_ == CoverPhase::Hide) Crouch(false);
    // The chosen cover_ is kept, so a soldier still attacking runs back to it through Fight.
    coverPhase_ = CoverPhase::None;
}

void SoldierBrain::Crouch(bool down)
{
    // Scales the body child and not the soldier itself, whose position and yaw FollowAgent writes.
    GameObject* body = Object().Child(0);
    if (!body) return;
    const Vec3 scale = body->transform.LocalScale();
    const float height = down ? kCrouch : 1.0f;
    // A new scale makes the hit boxes' shapes again: only when it changes.
    if (scale.y != height) body->transform.SetLocalScale({scale.x, height, scale.z});
}

// Hides behind the crate, then steps out to one side and fights, by turns. It keeps its
// fire while hidden: the crate is between.
bool SoldierBrain::FightFromCover(float dt)
{
    // Returns true while the soldier must hold its fire. The caller has to make sure cover_ is
    // set, as it is read here unchecked.
    const bool hiding = coverPhase_ == CoverPhase::Hide;
    const Vec3 spot = hiding ? *cover_ : peekSpot_;
    // The floor keeps a little off the crate, so near enough is there.
    const bool there = FlatLength(spot - Object().Position()) <= kArrived;
    if (there)
        Stop();
    else
        MoveTo(spot, kRunSpeed);
    TurnToward(seesPlayer_ ? squad_->PlayerPosition() : lastSeen_, dt);
    // Hiding time counts once it is down behind the crate; a peek lasts its time wherever it got.
    if (!hiding || there) phaseLeft_ -= dt;
    if (hiding) {
        if (there) Crouch(true);
        if (phaseLeft_ <= 0.0f) {
            Crouch(false);
            coverPhase_ = CoverPhase::Peek;
            phaseLeft_ = kPeekTime;
        }
        return true;
    }
    if (phaseLeft_ <= 0.0f) {
        coverPhase_ = CoverPhase::Hide;
        phaseLeft_ = kHideTime;
    }
    return false;
}

bool SoldierBrain::ThrowGrenadeAtPlayer()
{
    if (difficulty.grenadeEvery <= 0.0f || stateTime_ < kGrenadeWindUp || !squad_->PlayerAlive()) return false;
    const double now = GetWorld().Time();
    // The clock belongs to the squad, so one soldier's throw makes the others wait as well.
    if (now < squad_->nextGrenadeAt) return false;
    const Vec3 target = squad_->PlayerPosition();
    const Vec3 to = target - Object().Position();
    const float distance = FlatLength(to);
    if (distance < kGrenadeNear || distance > kGrenadeFar) return false;
    // Booked only after the range check, so a refused throw costs the squad nothing.
    squad_->nextGrenadeAt = now + difficulty.grenadeEvery;
    const Vec3 hand = Eye();
    // The drop is taken from the hand to the player's position, so a player standing lower gets a
    // flatter or steeper throw as the fit demands.
    const float lob = LobAngle(distance, hand.y - target.y);
    const Vec3 flat = Vec3{to.x, 0.0f, to.z} * (1.0f / distance);
    const Vec3 aim = flat * std::cos(lob) + Vec3{0.0f, std::sin(lob), 0.0f};
    ThrowGrenade(GetWorld(), hand + flat * 0.6f, aim, Object().Position(), false);
    if (figure_) figure_->Throw();
    return true;
}

void SoldierBrain::Fight(float dt)
{
    if (coverPhase_ != CoverPhase::None && cover_) {
        // Hidden turns end here, before the timers below, so neither reaction nor shot pause runs
        // down meanwhile.
        if (FightFromCover(dt)) return;
    } else if (cover_ && FlatLength(*cover_ - Object().Position()) > kArrived * 0.5f) {
        MoveTo(*cover_, kRunSpeed);
    } else {
        Stop();
    }
    if (coverPhase_ == CoverPhase::None) TurnToward(seesPlayer_ ? squad_->PlayerPosition() : lastSeen_, dt);
    // Both timers stand still while the player is out of sight.
    if (!seesPlayer_) return;
    reactionLeft_ -= dt;
    shotTimer_ -= dt;
    if (reactionLeft_ > 0.0f || shotTimer_ > 0.0f) return;
    // Tried only with a full burst: a grenade takes the place of the burst and leaves it unspent.
    if (burstLeft_ == difficulty.burstLength && ThrowGrenadeAtPlayer()) {
        shotTimer_ = kBurstPause;
        return;
    }
    Shoot();
    // A burst of 3 goes 2, 1, 0: two short intervals, then the refill and the long pause.
    if (--burstLeft_ > 0) {
        shotTimer_ = kShotInterval;
        return;
    }
    burstLeft_ = difficulty.burstLength;
    shotTimer_ = kBurstPause;
}

float SoldierBrain::HitChance(float distance) const
{
    // At 30 units this is 0.5, and from 54 on it stays at 0.1. A player moving at 2.5 leaves a
    // share of 0.7, so accuracy is multiplied by 0.35.
    const float far = std::clamp(1.0f - distance / kDistanceFalloff, 0.1f, 1.0f);
    const float speed = FlatLength(squad_->PlayerVelocity());
    const float moving = 1.0f - kMovingShare * std::min(1.0f, speed / kFastPlayer);
    return difficulty.accuracy * far * moving;
}

void SoldierBrain::Shoot()
{
    // Noise, event, figure and notice come before the aim is judged, so a miss is heard and seen
    // like a hit.
    squad_->Hear({Object().Position(), SoldierSquad::kShotHeard});
    onShot.Raise();
    if (figure_) figure_->Fire();
    MarkNoticed(true);
    const Vec3 chest = squad_->PlayerPosition() + Vec3{0.0f, kChestHeight, 0.0f};
    const Vec3 to = chest - Eye();
    // Off aim: a miss. Whether anything stands between was seen at the last look round.
    if (std::fabs(YawDifference(yaw_, YawOf(to))) > kAimTolerance || !seesPlayer_) return;
    if (GetWorld().GetRandom().Value() >= HitChance(to.Length())) return;
    ShooterPlayer* player = squad_->player;
    if (!player) return;
    DealDamage(player->Object(), HitZone::Torso, kDamagePerHit,
               {false, Object().Position(), false, true, DamageCause::Soldier});
    onPlayerHit.Raise();
}

bool SoldierBrain::InPlayersSight(Vec3 player, Vec3 here) const
{
    const Vec3 eye = player + Vec3{0.0f, kEyeHeight, 0.0f};
    const Vec3 along = here + Vec3{0.0f, kChestHeight, 0.0f} - eye;
    // Soldiers and the player's capsule are left out, so only other solids can block the view.
    const unsigned solids = ~(LayerBit(kEnemyLayer) | LayerBit(kPlayerLayer));
    return !GetWorld().Raycast(eye, along, along.Length(), solids);
}

// The player has a sign of this soldier: he fired, he is close enough to be heard, or he
// stands in the player's view with nothing between.
void SoldierBrain::MarkNoticed(bool fired)
{
    if (!squad_->PlayerAlive() || !squad_->player) return;
    const Vec3 here = Object().Position();
    const Vec3 from = squad_->PlayerPosition();
    const Vec3 to = here - from;
    const float distance = FlatLength(to);
    // A shot or a near soldier needs no view test. Otherwise the ray is cast only if he is in view
    // and the soldier's own look hasn't already found the line clear.
    bool noticed = fired || distance <= kHeardNear;
    if (!noticed && distance <= kPlayerSight) {
        const Vec3 looking = squad_->player->Object().Forward();
        const bool inView = std::fabs(YawDifference(YawOf(looking), YawOf(to))) <= kPlayerViewHalf;
        noticed = inView && (seesPlayer_ || InPlayersSight(from, here));
    }
    if (!noticed) return;
    soldier_->noticedAt = GetWorld().Time();
    soldier_->noticedWhere = here;
}

void SoldierBrain::MoveTo(Vec3 target, float speed)
{
    if (agent_ >= 0) squad_->MoveAgent(agent_, target, speed);
}

void SoldierBrain::Stop()
{
    if (agent_ >= 0) squad_->StopAgent(agent_);
}

void SoldierBrain::TurnToward(Vec3 point, float dt)
{
    const Vec3 to = point - Object().Position();
    if (FlatLength(to) < 0.01f) return;
    const float turn = YawDifference(yaw_, YawOf(to));
    const float step = kTurnSpeed * dt;
    // Goes the shorter way by at most one step: from 350 towards 10 the turn is +20, not -340.
    yaw_ += std::clamp(turn, -step, step);
}

void SoldierBrain::FollowPlacement()
{
    // Placed by someone else (the mission's set-up, a script): the agent starts again there.
    const Vec3 here = Object().Position();
    // placed_ is where FollowAgent last put the soldier, so a larger gap means something else
    // moved it.
    if (agent_ < 0 || (here - placed_).Length() < 0.01f) return;
    squad_->RemoveAgent(agent_);
    agent_ = squad_->AddAgent(here);
    placed_ = here;
}

void SoldierBrain::FollowAgent()
{
    GameObject& self = Object();
    if (agent_ >= 0) {
        placed_ = squad_->AgentPosition(agent_);
        self.SetPosition(placed_);
    }
    // Turns -10 into 350. YawDifference relies on this range: against a yaw of -180 the lowest
    // difference is -540, which its offset just brings to zero.
    yaw_ = std::fmod(yaw_ + 360.0f, 360.0f);
    self.transform.SetLocalEulerAngles({0.0f, yaw_, 0.0f});
}

}  // namespace sl
