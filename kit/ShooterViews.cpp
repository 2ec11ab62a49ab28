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

namespace {

enum class ReloadStyle { Drop, Shells, Swing };

struct WeaponPoints {
    Vec3 muzzle;
    Vec3 port;
    ReloadStyle reload;
};

#include "kit/WeaponMuzzles.inc"

const WeaponPoints* PointsOf(int weapon)
{
    return weapon >= 1 && weapon <= static_cast<int>(std::size(kWeaponPoints))
               ? &kWeaponPoints[static_cast<std::size_t>(weapon - 1)]
               : nullptr;
}

// 0 before `from`, 1 after `to`, eased between.
float Ease(float t, float from, float to)
{
    const float x = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

}  // namespace

void WeaponView::Start() { lastPosition_ = Object().Position(); }

void WeaponView::ShowWeapon(int weapon)
{
    shown_ = weapon;
    const WeaponPoints* points = PointsOf(weapon);
    if (!points) return;
    if (muzzle) muzzle->transform.SetLocalPosition(points->muzzle);
    if (ejectionPort) ejectionPort->transform.SetLocalPosition(points->port);
}

// The reload as the hand does it: a magazine drops out and a fresh one goes up in; a
// revolver's cylinder swings out and back; a shotgun takes three shells one by one.
void WeaponView::MoveLooseParts(MeshRenderer& mesh) const
{
    const WeaponPoints* points = PointsOf(shown_);
    const float p = reloadProgress_;
    mesh.looseOffset = {};
    mesh.shellShown = false;
    if (!points || p <= 0.0f) return;
    switch (points->reload) {
    case ReloadStyle::Drop: {
        const float out = Ease(p, 0.12f, 0.35f) - Ease(p, 0.55f, 0.85f);
        mesh.looseOffset = Vec3{0.0f, -0.32f, -0.03f} * out;
        break;
    }
    case ReloadStyle::Swing:
        mesh.looseOffset = Vec3{-0.045f, -0.01f, 0.0f} * (Ease(p, 0.08f, 0.22f) - Ease(p, 0.75f, 0.9f));
        break;
    case ReloadStyle::Shells: {
        constexpr int kShells = 3;
        const float t = (p - 0.1f) / 0.8f * static_cast<float>(kShells);
        if (t < 0.0f || t >= static_cast<float>(kShells)) break;
        const float in = Ease(t - std::floor(t), 0.0f, 0.75f);
        mesh.shellShown = in < 1.0f;
        mesh.shellOffset = Vec3{0.0f, -0.12f, -0.05f} * (1.0f - in);
        break;
    }
    }
}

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
    if (switchLeft_ <= kSwitchLength * 0.5f && shown_ != index) ShowWeapon(index);
    // A scoped sniper hides the model (the weapon's second child): the overlay is the view.
    const GameObject* model = weapon ? weapon->Object().Child(1) : nullptr;
    const bool hidden = shown_ <= 0 || shown_ == kGrenadeWeapon || (model && !model->ActiveSelf());
    if (auto* mesh = Object().GetComponent<MeshRenderer>()) {
        mesh->meshName = "Weapon" + std::to_string(shown_);
        mesh->SetEnabled(!hidden);
    }
    const bool reloading = roster && roster->Reloading();
    const float reloadLength = weapon ? weapon->ballistics.reloadTime : 0.0f;
    reloadProgress_ = reloading && reloadLength > 0.0f ? std::min(reloadProgress_ + dt / reloadLength, 1.0f) : 0.0f;
    if (auto* mesh = Object().GetComponent<MeshRenderer>()) MoveLooseParts(*mesh);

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
    // Tipped up and over to show the magazine well, and back, easing at both ends.
    const float tilt = reloading ? Ease(reloadProgress_, 0.0f, 0.12f) - Ease(reloadProgress_, 0.88f, 1.0f) : 0.0f;
    Vec3 pose = restPosition;
    pose.x += std::sin(time * 1.1f) * 0.004f + std::sin(walkPhase_) * 0.012f * walking;
    pose.y += std::sin(time * 1.7f) * 0.003f - std::abs(std::cos(walkPhase_)) * 0.015f * walking - switchDip * 0.3f;
    pose.z -= kick_ * 0.06f;
    pose.y -= 0.08f * tilt;
    Object().transform.SetLocalPosition(pose);
    // Held pointing in toward the crosshair and a touch up, so the stock goes off the bottom right.
    Object().transform.SetLocalEulerAngles(
        {kRestPitch - kick_ * 6.0f + tilt * 12.0f + switchDip * 30.0f, kRestYaw, -32.0f * tilt});
}

// --- shots seen --------------------------------------------------------------

namespace {

enum class Surface { Unknown, Metal, Stone };

// What a struck object is made of, by the texture it is drawn with (its own mesh or its
// first child's): metal throws sparks, anything else textured is stone and throws dust.
// Without a mesh to go by, sparks.
Surface SurfaceOf(const GameObject& o)
{
    const MeshRenderer* mesh = o.GetComponent<MeshRenderer>();
    for (std::size_t i = 0; !mesh && i < o.ChildCount(); ++i) mesh = o.Child(i)->GetComponent<MeshRenderer>();
    if (!mesh || mesh->material.texture.empty()) return Surface::Unknown;
    return mesh->material.texture.find("metal") != std::string::npos ? Surface::Metal : Surface::Stone;
}

}  // namespace

void ShotEffects::ShowShot(Vec3 from, Vec3 direction)
{
    const auto hit = GetWorld().Raycast(from, direction, kRange, ~LayerBit(kPlayerLayer));
    const float length = hit ? hit->distance : 60.0f;
    if (tracers) tracers->Emit(1, from + direction * std::min(1.5f, length * 0.5f), direction);
    if (!hit) return;
    const Vec3 back = hit->point - direction * 0.03f;
    const GameObject& struck = hit->collider->Object();
    if (struck.layer == kEnemyLayer) {
        if (puffs) puffs->Emit(6, back, direction * -1.0f);
        return;
    }
    // Off the surface the way a ricochet goes: the shot mirrored about the normal.
    const Vec3 normal = hit->normal.Length() > 0.5f ? hit->normal.Normalized() : direction * -1.0f;
    const Vec3 bounce = direction - normal * (2.0f * direction.Dot(normal));
    if (dust && SurfaceOf(struck) == Surface::Stone) {
        dust->Emit(6, back, (normal + bounce) * 0.5f);
    } else if (sparks) {
        sparks->Emit(8, back, bounce);
    }
    if (marks) marks->Emit(1, hit->point + normal * kMarkStandOff, normal);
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
