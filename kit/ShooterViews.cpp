// How the shooter's roles look: soldiers' figures, the weapon in hand, the shots.
#include "kit/ShooterViews.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ShooterKit.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl {

namespace {
constexpr float kHalfTurn = 3.14159265f;
}  // namespace

// --- soldiers' figures ----------------------------------------------------

namespace {

const EnemySoldier* SoldierOf(const GameObject& body)
{
    return body.Parent() ? body.Parent()->GetComponent<EnemySoldier>() : nullptr;
}

}  // namespace

void SoldierFigure::Start()
{
    lastPosition_ = Object().Position();
    const EnemySoldier* soldier = SoldierOf(Object());
    lastHitPoints_ = soldier ? soldier->hitPoints : kFullHitPoints;
    hitsSeen_ = soldier ? soldier->hitsTaken : 0;
}

void SoldierFigure::StartMotion(FigureMotion motion)
{
    motion_ = motion;
    motionTime_ = 0.0f;
}

void SoldierFigure::TakeHit(FigurePart part, Vec3 point)
{
    if (wounds_.size() >= kMaxWounds) wounds_.erase(wounds_.begin());
    wounds_.push_back({part, Object().transform.InverseTransformPoint(point)});
    if (motion_ != FigureMotion::Death) StartMotion(FigureMotion::Hit);
}

namespace {

FigurePart PartOf(HitZone zone)
{
    switch (zone) {
    case HitZone::Head: return FigurePart::Head;
    case HitZone::Legs: return FigurePart::Legs;
    case HitZone::Torso: break;
    }
    return FigurePart::Torso;
}

}  // namespace

void SoldierFigure::Update()
{
    const float dt = GetWorld().DeltaTime();
    motionTime_ += dt;
    const Vec3 here = Object().Position();
    const Vec3 moved = here - lastPosition_;
    lastPosition_ = here;
    if (dt > 0.0f) speed_ = Vec3{moved.x, 0.0f, moved.z}.Length() / dt;
    const EnemySoldier* soldier = SoldierOf(Object());
    if (!soldier) return;

    // The killing shot leaves its mark too, before the fall.
    if (soldier->hitsTaken != hitsSeen_) {
        hitsSeen_ = soldier->hitsTaken;
        TakeHit(PartOf(soldier->lastHitZone), soldier->lastHitPoint);
    }
    if (soldier->IsDead()) {
        if (motion_ != FigureMotion::Death) StartMotion(FigureMotion::Death);
        return;
    }
    if (soldier->hitPoints < lastHitPoints_ && motion_ != FigureMotion::Hit) StartMotion(FigureMotion::Hit);
    lastHitPoints_ = soldier->hitPoints;
    // A flinch, a shot or a throw plays out before the walk takes over again.
    if (motion_ == FigureMotion::Hit && motionTime_ < kHitLength) return;
    if (motion_ == FigureMotion::Fire && motionTime_ < kFireLength) return;
    if (motion_ == FigureMotion::Throw && motionTime_ < kThrowLength) return;

    const FigureMotion wanted = speed_ >= kRunSpeed ? FigureMotion::Run
                                : speed_ > 0.05f    ? FigureMotion::Walk
                                                    : FigureMotion::Aim;
    if (wanted != motion_) StartMotion(wanted);
}

// --- the weapon in hand ------------------------------------------------------

void WeaponView::Start() { lastPosition_ = Object().Position(); }

void WeaponView::TakeShots(const WeaponSlot& weapon, int weaponIndex)
{
    if (weaponIndex == lastIndex_ && weapon.bulletsLeft < lastBullets_) {
        kick_ = 1.0f;
        flashLeft_ = kFlashLength;
        if (muzzleFlash) muzzleFlash->Emit(4, muzzleFlash->Object().Position());
        if (muzzleSmoke) muzzleSmoke->Emit(2, muzzleSmoke->Object().Position());
        if (casings)
            casings->Emit(1, casings->Object().Position(),
                          casings->Object().transform.Right() + Vec3{0.0f, 0.8f, 0.0f});
    }
    lastBullets_ = weapon.bulletsLeft;
}

void WeaponView::Update()
{
    const float dt = GetWorld().DeltaTime();
    const int index = roster ? roster->currentWeapon : 0;
    const WeaponSlot* weapon = roster ? roster->Current() : nullptr;
    if (index != lastIndex_) switchLeft_ = lastIndex_ < 0 ? 0.0f : kSwitchLength;
    if (weapon) TakeShots(*weapon, index);
    lastIndex_ = index;

    // The model changes half-way through the switch, while it is out of sight.
    switchLeft_ = std::max(0.0f, switchLeft_ - dt);
    if (switchLeft_ <= kSwitchLength * 0.5f) shown_ = index;
    // A scoped sniper hides the model (the weapon's second child): the overlay is the view.
    const GameObject* model = weapon ? weapon->Object().Child(1) : nullptr;
    const bool hidden = shown_ <= 0 || shown_ == kGrenadeWeapon || (model && !model->ActiveSelf());
    if (auto* mesh = Object().GetComponent<MeshRenderer>()) {
        mesh->meshName = "Weapon" + std::to_string(shown_);
        mesh->SetEnabled(!hidden);
    }

    const Vec3 here = Object().Position();
    const float speed = dt > 0.0f ? Vec3{here.x - lastPosition_.x, 0.0f, here.z - lastPosition_.z}.Length() / dt : 0.0f;
    lastPosition_ = here;
    walkPhase_ += dt * std::min(speed, 6.0f) * 2.2f;
    kick_ = std::max(0.0f, kick_ - dt * 8.0f);
    if (muzzleLight) muzzleLight->SetEnabled(flashLeft_ > 0.0f && !hidden);
    flashLeft_ = std::max(0.0f, flashLeft_ - dt);

    const float time = static_cast<float>(GetWorld().Time());
    const float walking = std::min(speed / 3.0f, 1.0f);
    const float switchDip = std::sin(switchLeft_ / kSwitchLength * kHalfTurn);
    const bool reloading = roster && roster->Reloading();
    Vec3 pose = restPosition;
    pose.x += std::sin(time * 1.1f) * 0.004f + std::sin(walkPhase_) * 0.012f * walking;
    pose.y += std::sin(time * 1.7f) * 0.003f - std::abs(std::cos(walkPhase_)) * 0.015f * walking - switchDip * 0.3f;
    pose.z -= kick_ * 0.06f;
    if (reloading) pose.y -= 0.08f;
    Object().transform.SetLocalPosition(pose);
    Object().transform.SetLocalEulerAngles(
        {-kick_ * 6.0f + (reloading ? 25.0f : 0.0f) + switchDip * 30.0f, 0.0f, reloading ? -20.0f : 0.0f});
}

// --- shots seen --------------------------------------------------------------

void ShotEffects::ShowShot(Vec3 from, Vec3 direction)
{
    const auto hit = GetWorld().Raycast(from, direction, kRange, ~LayerBit(kPlayerLayer));
    const float length = hit ? hit->distance : 60.0f;
    if (tracers) tracers->Emit(1, from + direction * std::min(1.5f, length * 0.5f), direction);
    if (!hit) return;
    const Vec3 back = hit->point - direction * 0.03f;
    if (hit->collider->Object().layer == kEnemyLayer) {
        if (puffs) puffs->Emit(6, back, direction * -1.0f);
        return;
    }
    if (sparks) sparks->Emit(8, back, direction * -1.0f);
    if (marks) marks->Emit(1, back, direction * -1.0f);
}

void ShotEffects::ShowExplosion(Vec3 centre)
{
    if (blastFlash) blastFlash->Emit(blastFlash->budget, centre + Vec3{0.0f, 0.5f, 0.0f}, {0.0f, 1.0f, 0.0f});
    if (smoke) smoke->Emit(smoke->budget / 2, centre + Vec3{0.0f, 0.6f, 0.0f}, {0.0f, 1.0f, 0.0f});
    if (!blastLight) return;
    blastLight->Object().SetPosition(centre + Vec3{0.0f, 1.0f, 0.0f});
    blastLight->SetEnabled(true);
    blastLightLeft_ = 0.25f;
}

void ShotEffects::FollowGrenades()
{
    const float dt = GetWorld().DeltaTime();
    for (const auto& root : GetWorld().Roots()) {
        if (root->Name() != kGrenadeName || root->IsDestroyed() || root->GetComponent<MeshRenderer>()) continue;
        auto& look = root->AddComponent<MeshRenderer>();
        look.primitive = Primitive::Sphere;
        look.material = grenadeLook;
        look.size = Vec3{1.0f, 1.0f, 1.0f} * 0.24f;
        flights_.push_back({&look, root->Position(), 0.0f});
    }
    for (Flight& f : flights_) {
        MeshRenderer* look = f.look.Get();
        if (!look) continue;
        f.last = look->Object().Position();
        f.trailLeft -= dt;
        if (f.trailLeft > 0.0f || !grenadeArc) continue;
        f.trailLeft = kTrailStep;
        grenadeArc->Emit(1, f.last, {0.0f, 1.0f, 0.0f});
    }
    // A grenade that is gone went off where it was last seen.
    for (const Flight& f : flights_)
        if (!f.look) ShowExplosion(f.last);
    std::erase_if(flights_, [](const Flight& f) { return !f.look; });
}

void ShotEffects::Update()
{
    if (blastLight && blastLightLeft_ > 0.0f) {
        blastLightLeft_ -= GetWorld().DeltaTime();
        if (blastLightLeft_ <= 0.0f) blastLight->SetEnabled(false);
    }
    FollowGrenades();
    if (!roster) return;
    const WeaponSlot* weapon = roster->Current();
    const int index = roster->currentWeapon;
    if (weapon && index == lastIndex_ && weapon->bulletsLeft < lastBullets_)
        ShowShot(weapon->Object().Position(), weapon->Direction());
    lastIndex_ = index;
    lastBullets_ = weapon ? weapon->bulletsLeft : 0;
}

}  // namespace sl
