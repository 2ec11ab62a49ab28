#include "kit/Bot.h"

#include <algorithm>
#include <cmath>

#include "kit/Scatter.h"
#include "kit/SoldierBody.h"
#include "kit/SoldierSquad.h"
#include "kit/TouchControls.h"
#include "platform/Colliders.h"
#include "platform/ControlSettings.h"
#include "platform/GameObject.h"
#include "platform/InputActions.h"
#include "platform/PreferencesStore.h"
#include "platform/Services.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"
#include "platform/FrameRate.h"

namespace sl {

namespace {

// The kit names the profile keys it reads itself (it sits below the game's key table).
constexpr char kMissionKey[] = "MissionId";
constexpr char kSensitivityKey[] = "Sensitivity";
constexpr char kAdrenalineKey[] = "Adrenaline";

constexpr float kAimGain = 0.5f;   // of the error taken a frame: the hand lags a frame
constexpr float kMaxTurn = 25.0f;  // degrees a frame
constexpr float kCornerReached = 0.8f;
constexpr double kReplanEvery = 1.0;
constexpr double kStrafeEvery = 1.4;
constexpr float kLowHealth = 45.0f;
constexpr float kGrenadeNear = 9.0f;
constexpr float kGrenadeFar = 17.0f;
constexpr double kGrenadeEvery = 6.0;
constexpr float kSniperReach = 160.0f;
constexpr float kGunReach = 0.8f;  // of the weapon's full-damage range, where it opens fire
constexpr float kNearReach = 8.0f;
constexpr int kLookRoundFrames = 4;  // frames between checks of who is in sight
constexpr float kUnstuckDistance = 0.5f;
constexpr double kStuckTime = 1.5;
constexpr float kFireReach = 1.25f;  // of its reach, where it fights rather than closes in
constexpr float kNeckHeight = 1.45f;
constexpr float kNeckCone = 0.45f;    // cone radius, in units, below which it aims at the neck
constexpr float kSpreadReach = 0.6f;  // closes in until the cone is this wide, in units
constexpr float kDodgeMargin = 2.5f;  // beyond a grenade's blast, where it stops running
constexpr double kSwitchEvery = 0.4;  // seconds between weapon changes
constexpr float kKeepBonus = 1.1f;    // the weapon in hand wins a near tie
constexpr float kScopeHeight = 1.3f;  // the top of the chest, through the scope
constexpr float kScopeSlip = 0.12f;   // units off that mark it still fires at
constexpr double kZoomEvery = 0.3;    // seconds between presses of the scope
constexpr float kCloseIn = 5.0f;      // it runs in until this close
constexpr float kLookAhead = 8.0f;    // on the way, it looks at the ground this far ahead
constexpr double kReloadEvery = 0.5;

float AngleOff(Vec3 a, Vec3 b)
{
    const float cosine = std::clamp(a.Normalized().Dot(b.Normalized()), -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / 3.14159265358979f;
}

}  // namespace

void Bot::Feed(std::string_view button, bool held)
{
    const auto it = std::find(held_.begin(), held_.end(), button);
    if (held && it == held_.end()) {
        touch_.Hold(button);
        held_.push_back(button);
    } else if (!held && it != held_.end()) {
        touch_.Release(button);
        held_.erase(it);
    }
}

void Bot::Tap(std::string_view button)
{
    touch_.Hold(button);
    touch_.Release(button);
}

void Bot::Release()
{
    for (std::string_view button : held_) touch_.Release(button);
    held_.clear();
    for (std::string_view axis : {action::MouseX, action::MouseY}) touch_.SetAxis(axis, 0.0f);
    fireHeld_ = false;
}

void Bot::Move(float forward, float strafe)
{
    Feed(action::Forward, forward > 0.1f);
    Feed(action::Back, forward < -0.1f);
    Feed(action::Right, strafe > 0.1f);
    Feed(action::Left, strafe < -0.1f);
}

std::optional<Bot::Level> Bot::FindLevel(World& world)
{
    // Looked up once a level: the handles go empty when the level does.
    if (!player_) player_ = world.FindComponent<ShooterPlayer>("PlayerBody");
    if (!squad_) {
        squad_ = world.FindComponent<SoldierSquad>(SoldierSquad::kObjectName);
        manager_ = squad_ ? world.Find("MissionManager") : nullptr;
    }
    if (!hud_) hud_ = world.FindComponent<ShooterHud>(ShooterHud::kObjectName);
    ShooterPlayer* player = player_.Get();
    GameObject* manager = squad_ ? manager_ : nullptr;
    const PreferencesStore* prefs = world.GetServices().prefs;
    if (!player || !player->IsLive() || !manager || !prefs) return std::nullopt;
    Level level;
    level.player = player;
    level.body = &player->Object();
    level.weapons = level.body->GetComponentInChildren<WeaponRoster>();
    level.squad = squad_.Get();
    level.mission = manager->Child(static_cast<std::size_t>(std::max(0, prefs->GetInt(kMissionKey, 1) - 1)));
    sensitivity_ = std::max(0.05f, prefs->GetFloat(kSensitivityKey, 1.0f));
    // The player's own aim settings apply to the bot's hand too.
    aimShare_ = controls::Read(prefs, controls::AdsSensitivity);
    mouseYSign_ = controls::IsOn(prefs, controls::InvertMouseY) ? -1.0f : 1.0f;
    if (!level.weapons || !level.mission) return std::nullopt;
    return level;
}

bool Bot::InSight(World& world, Vec3 eye, const Target& target) const
{
    const Vec3 along = target.aimPoint - eye;
    const auto hit = world.Raycast(eye, along, along.Length(), ~LayerBit(kPlayerLayer));
    return !hit || hit->collider->Object().layer == kEnemyLayer;
}

// The soldiers whose markers the HUD shows, nearest first.
std::vector<Bot::Target> Bot::Enemies(World& world, const Level& level)
{
    const Vec3 eye = level.weapons->Object().Position();
    std::vector<Target> enemies;
    for (std::size_t i = 0; i < level.mission->ChildCount(); ++i) {
        GameObject* soldier = level.mission->Child(i);
        const GameObject* marker = soldier->FindChild("NavigationMarker");
        if (!marker || !marker->ActiveInHierarchy()) continue;
        // Where the body is drawn: lower while he crouches behind cover.
        const float height = soldier->Child(0) ? soldier->Child(0)->transform.LocalScale().y : 1.0f;
        Target t{soldier, soldier->Position() + kSoldierBody[1].center * height, 0.0f, false};
        t.distance = (t.aimPoint - eye).Length();
        enemies.push_back(t);
    }
    std::sort(enemies.begin(), enemies.end(), [](const Target& a, const Target& b) { return a.distance < b.distance; });
    // The nearest one in sight goes first; looking further is not needed. Between looks
    // round, the one last seen is taken as still in sight.
    const bool lookRound = ++sightFrames_ >= kLookRoundFrames;
    if (lookRound) sightFrames_ = 0;
    for (Target& t : enemies) {
        const bool seen = lookRound ? t.distance <= kSniperReach && InSight(world, eye, t) : t.object == lastSeen_;
        if (!seen) continue;
        t.visible = true;
        std::swap(t, enemies.front());
        break;
    }
    if (lookRound) lastSeen_ = !enemies.empty() && enemies.front().visible ? enemies.front().object : nullptr;
    return enemies;
}

// The nearest objective the HUD shows: an active object of the mission with a trigger zone.
std::optional<Vec3> Bot::NearestObjective(const Level& level) const
{
    const Vec3 here = level.body->Position();
    std::optional<Vec3> best;
    for (std::size_t i = 0; i < level.mission->ChildCount(); ++i) {
        const GameObject* objective = level.mission->Child(i);
        if (!objective->ActiveInHierarchy() || objective->GetComponent<EnemySoldier>()) continue;
        const GameObject* zone = objective->Child(0);
        const auto* box = zone ? zone->GetComponent<BoxCollider>() : nullptr;
        if (!box || !box->isTrigger || !box->Enabled()) continue;
        const Bounds b = box->WorldBounds();
        const Vec3 middle{(b.min.x + b.max.x) * 0.5f, b.min.y, (b.min.z + b.max.z) * 0.5f};
        if (!best || FlatLength(middle - here) < FlatLength(*best - here)) best = middle;
    }
    return best;
}

float Bot::AimError(const Level& level, Vec3 point) const
{
    const GameObject& gun = level.weapons->Object();
    return AngleOff(gun.Forward(), point - gun.Position());
}

void Bot::Aim(const Level& level, Vec3 point, float sensitivity)
{
    const GameObject& gun = level.weapons->Object();
    const Vec3 to = point - gun.Position();
    const Vec3 facing = gun.Forward();
    const float yawError = YawDifference(YawOf(facing), YawOf(to));
    const float pitchError = PitchOf(to) - PitchOf(facing);
    const float yaw = std::clamp(yawError * kAimGain, -kMaxTurn, kMaxTurn);
    const float pitch = std::clamp(pitchError * kAimGain, -kMaxTurn, kMaxTurn);
    const float scale = level.weapons->Aiming() ? sensitivity * aimShare_ : sensitivity;
    touch_.SetAxis(action::MouseX, yaw / scale);
    // The kit tilts the weapons down by the look's y.
    touch_.SetAxis(action::MouseY, -pitch / scale * mouseYSign_);
}

void Bot::Think(World& world)
{
    const auto level = FindLevel(world);
    if (!level || level->player->hitPoints <= 1.0f) {
        Release();
        return;
    }
    const std::vector<Target> enemies = Enemies(world, *level);
    const bool fighting =
        !enemies.empty() && enemies.front().visible && enemies.front().distance <= Reach(*level) * kFireReach;
    if (fighting) {
        Fight(world, *level, enemies.front());
        Dodge(*level);
        return;
    }
    Feed(action::Fire, false);
    fireHeld_ = false;
    UseGadgets(world, *level, nullptr);
    ReloadBetweenFights(world, *level);
    if (!enemies.empty()) {
        WalkTo(world, *level, enemies.front().object->Position(), 0.0f);
        Dodge(*level);
        return;
    }
    if (const auto objective = NearestObjective(*level)) {
        WalkTo(world, *level, *objective, 0.4f);
        return;
    }
    Move(0.0f, 0.0f);
    touch_.SetAxis(action::MouseX, 0.0f);
    touch_.SetAxis(action::MouseY, 0.0f);
}

float Bot::Reach(const Level& level) const
{
    const WeaponSlot* weapon = level.weapons->Current();
    if (!weapon) return 0.0f;
    if (weapon->ballistics.scoped) return kSniperReach;
    // Close enough that most of the cone lands on the torso, and within full damage.
    const float spreadReach = kSpreadReach / std::tan(std::max(0.1f, weapon->ballistics.hipSpread) / 57.3f);
    return std::clamp(spreadReach, kNearReach, std::max(kNearReach, weapon->ballistics.range * kGunReach));
}

void Bot::Fight(World& world, const Level& level, const Target& target)
{
    const WeaponSlot* weapon = level.weapons->Current();
    if (!weapon) return;
    const bool sniper = weapon->ballistics.scoped;
    const float reach = Reach(level);
    const double now = world.Time();
    // Where he will be when the hand has caught up: it trails a moving mark by about a
    // frame over the aim's gain.
    const Vec3 lead = TargetVelocity(world, target) * (kFrameTime / kAimGain);
    const float height = target.object->Child(0) ? target.object->Child(0)->transform.LocalScale().y : 1.0f;
    // Where the cone is narrow enough, the neck: what misses the head still lands on the torso.
    // The scope's cone is a point: the top of the chest, so a slip either way still kills.
    const float spread = sniper ? weapon->ballistics.scopedSpread : weapon->ballistics.hipSpread;
    const float cone = target.distance * std::tan(std::max(spread, 0.1f) / 57.3f);
    const float aimHeight = sniper ? kScopeHeight : cone < kNeckCone ? kNeckHeight : kSoldierBody[1].center.y;
    const Vec3 aimPoint = target.object->Position() + Vec3{0.0f, aimHeight * height, 0.0f} + lead;
    Aim(level, aimPoint, sensitivity_);
    UseGadgets(world, level, &target);

    if (now >= strafeFlip_) {
        strafeFlip_ = now + kStrafeEvery;
        strafe_ = -strafe_;
    }
    // With nothing in the magazine it backs away toward the cover it came from. Otherwise it
    // closes in at a run: a fast mover is hit far less, and a shot on the run is as true as
    // one standing; near enough, side to side, which spoils the soldiers' aim. Backing off
    // when hurt only stretches the time under fire: the fight is won by ending it.
    const bool empty = weapon->bulletsLeft <= 0 || level.weapons->Reloading();
    float forward = 0.0f;
    if (!sniper && empty)
        forward = -1.0f;
    else if (!sniper && target.distance > kCloseIn)
        forward = 1.0f;
    Move(forward, sniper ? 0.0f : strafe_);
    Feed(action::Run, forward > 0.0f);

    // The scoped rifle fires from the scope, near or far: from the hip its cone is wide.
    const ShooterHud* hud = hud_.Get();
    const bool scopeUp = hud && hud->ScopeShowing();
    if (sniper && !scopeUp && weapon->bulletsLeft > 0 && now - lastZoom_ > kZoomEvery) {
        lastZoom_ = now;
        Tap(action::Zoom);
    }
    const float tolerance = sniper ? std::max(0.05f, std::atan2(kScopeSlip, target.distance) * 57.3f)
                                   : std::max(0.8f, std::atan2(0.3f, target.distance) * 57.3f);
    const bool onTarget =
        AimError(level, aimPoint) < tolerance && target.distance <= reach * kFireReach && (!sniper || scopeUp);
    // A semi-automatic wants a fresh press a shot.
    const bool pull = onTarget && (weapon->ballistics.automatic || !fireHeld_);
    Feed(action::Fire, pull);
    fireHeld_ = pull;
}

// How fast the soldier in sight moves, from where he was on the last frame it looked.
Vec3 Bot::TargetVelocity(World& world, const Target& target)
{
    const double now = world.Time();
    const Vec3 here = target.object->Position();
    Vec3 velocity;
    if (target.object == tracked_ && now > trackedTime_ && now - trackedTime_ < 0.2)
        velocity = (here - trackedWhere_) * static_cast<float>(1.0 / (now - trackedTime_));
    velocity.y = 0.0f;
    tracked_ = target.object;
    trackedWhere_ = here;
    trackedTime_ = now;
    return velocity;
}

void Bot::WalkTo(World& world, const Level& level, Vec3 place, float stopWithin)
{
    const Vec3 here = level.body->Position();
    if (FlatLength(place - here) <= stopWithin) {
        Move(0.0f, 0.0f);
        return;
    }
    const double now = world.Time();
    if (level.squad && (now - pathTime_ > kReplanEvery || FlatLength(place - pathGoal_) > 2.0f)) {
        path_ = level.squad->Nav().FindPath(here, place);
        pathGoal_ = place;
        pathTime_ = now;
    }
    while (!path_.empty() && FlatLength(path_.front() - here) < kCornerReached && path_.size() > 1)
        path_.erase(path_.begin());
    const Vec3 corner = path_.empty() ? place : path_.front();
    // Eyes on the ground a few steps ahead: auto-fire pulls the trigger whenever the aim
    // crosses a soldier, and a shot from out of reach is a round gone.
    Vec3 ahead = corner - here;
    ahead.y = 0.0f;
    const float aheadLength = FlatLength(ahead);
    const Vec3 ground = aheadLength > 0.01f ? here + ahead * (kLookAhead / aheadLength) : corner;
    Aim(level, ground, sensitivity_);
    const float off = YawDifference(YawOf(level.weapons->Object().Forward()), YawOf(corner - here));
    // Caught on a corner: a step to the side frees it.
    if (FlatLength(here - progressMark_) > kUnstuckDistance) {
        progressMark_ = here;
        progressTime_ = now;
    }
    if (now - progressTime_ > kStuckTime) {
        Move(0.0f, strafe_);
        if (now - progressTime_ > kStuckTime + 0.5) {
            progressTime_ = now;
            strafe_ = -strafe_;
        }
        return;
    }
    Move(std::fabs(off) < 50.0f ? 1.0f : 0.0f, 0.0f);
    // Running on the way makes it a harder mark.
    Feed(action::Run, std::fabs(off) < 30.0f);
}

// How much a weapon is worth in a street fight: its damage a second, held back by a short
// full-damage range and a wide cone. Nothing for a weapon without rounds.
float WeaponWorth(const WeaponSlot& slot)
{
    if (slot.bulletsLeft <= 0 && slot.reserveAmmo <= 0) return 0.0f;
    const Ballistics& b = slot.ballistics;
    const float perSecond = b.damagePerHit * static_cast<float>(b.pellets) / std::max(0.05f, b.fireInterval);
    return perSecond * std::min(1.0f, b.range / 30.0f) / (1.0f + b.hipSpread / 3.0f);
}

// The best weapon it owns, switched to through the number keys (the wheel for 11 and 12), as a
// player picks; not where the mission takes the weapon switch away.
void Bot::ChooseWeapon(World& world, const Level& level)
{
    const double now = world.Time();
    if (now - lastSwitch_ < kSwitchEvery) return;
    if (!world.Find(action::NextWeapon)) return;  // the HUD took the switch buttons away
    int best = level.weapons->currentWeapon;
    const WeaponSlot* held = level.weapons->Current();
    float bestWorth = held && held->owned ? WeaponWorth(*held) * kKeepBonus : 0.0f;
    for (int n = 1; n <= kGunCount; ++n) {
        const WeaponSlot* slot = level.weapons->Slot(n);
        if (!slot || !slot->owned || slot->ballistics.scoped) continue;
        if (const float worth = WeaponWorth(*slot); worth > bestWorth) {
            best = n;
            bestWorth = worth;
        }
    }
    if (best == level.weapons->currentWeapon) return;
    lastSwitch_ = now;
    Tap(best <= 10 ? action::SelectWeapon[static_cast<std::size_t>(best % 10)] : action::NextWeapon);
}

// Between fights, a part-empty magazine is filled: the next fight starts with every round.
// Not with a soldier in sight and close: that reload would come in the middle of it.
void Bot::ReloadBetweenFights(World& world, const Level& level)
{
    const WeaponSlot* weapon = level.weapons->Current();
    const double now = world.Time();
    if (!weapon || weapon->reserveAmmo <= 0 || weapon->bulletsLeft >= weapon->ballistics.magazineSize) return;
    if (level.weapons->Reloading() || now - lastReload_ < kReloadEvery) return;
    if (lastSeen_ && (lastSeen_->Position() - level.body->Position()).Length() < Reach(level) * 2.0f) return;
    lastReload_ = now;
    Tap(action::Reload);
}

// A live grenade close by: away from it, whatever else the legs were doing.
void Bot::Dodge(const Level& level)
{
    if (!level.squad) return;
    const Vec3 here = level.body->Position();
    for (const Danger& danger : level.squad->Dangers()) {
        Vec3 away = here - danger.where;
        away.y = 0.0f;
        if (FlatLength(away) > danger.radius + kDodgeMargin) continue;
        if (FlatLength(away) < 0.01f) away = level.body->Forward() * -1.0f;
        const Vec3 facing = level.body->Forward();
        const Vec3 right{facing.z, 0.0f, -facing.x};
        const float forward = away.Dot(facing);
        const float side = away.Dot(right);
        const float scale = std::max(std::fabs(forward), std::fabs(side));
        Move(forward / scale, side / scale);
        return;
    }
}

void Bot::UseGadgets(World& world, const Level& level, const Target* target)
{
    const double now = world.Time();
    ChooseWeapon(world, level);
    const PreferencesStore* prefs = world.GetServices().prefs;
    if (prefs && level.player->hitPoints < kLowHealth && prefs->GetInt(kAdrenalineKey, 0) > 0 &&
        now - lastAdrenaline_ > 1.0) {
        lastAdrenaline_ = now;
        Tap(action::Adrenaline);
    }
    const WeaponSlot* grenades = level.weapons->Slot(kGrenadeWeapon);
    if (!target || !grenades || grenades->reserveAmmo <= 0 || now - lastGrenade_ < kGrenadeEvery) return;
    if (target->distance < kGrenadeNear || target->distance > kGrenadeFar) return;
    if (AimError(level, target->aimPoint) > 3.0f) return;
    lastGrenade_ = now;
    Tap(action::ThrowGrenade);
}

}  // namespace sl
