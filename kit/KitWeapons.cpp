#include "kit/KitWeapons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/BodyPart.h"
#include "kit/Grenade.h"
#include "kit/KitInput.h"
#include "kit/Scatter.h"
#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"

namespace sl {

namespace {

constexpr float kRange = 500.0f;
constexpr float kThrowReach = 0.8f;  // a thrown grenade leaves the hand this far ahead of the eyes
constexpr int kSniperAwp = 10;       // its automatic reload waits for the HUD's scope

}  // namespace

void KitWeapons::Start()
{
    WeaponRoster::Start();
    if (player) input_ = player->Object().GetComponent<KitInput>();
    // The eye rides on the weapons: aiming down the sights narrows its view.
    camera_ = Object().GetComponentInChildren<Camera>();
    leftPitch_ = Object().transform.LocalEulerAngles().x;
}

void KitWeapons::Update()
{
    ReadInput();
    SettleRecoil();
    AimDownSights();
    HandleReload();
    Fire();
    ShowAmmo();
}

void KitWeapons::OnWeaponChanged()
{
    reloadLeft_ = 0.0f;
    aimingDownSights_ = false;
}

bool KitWeapons::Aiming() const { return aimingDownSights_ || (player && player->zoomed); }

void KitWeapons::SetPitch(float degrees)
{
    Vec3 angles = Object().transform.LocalEulerAngles();
    angles.x = std::clamp(degrees, -KitInput::kPitchLimit, KitInput::kPitchLimit);
    Object().transform.SetLocalEulerAngles(angles);
    leftPitch_ = angles.x;
}

// The view stands above the player's aim by the recoil's climb, which settles back toward
// the aim; the look input moves the aim meanwhile, so pulling down during a burst counts.
void KitWeapons::SettleRecoil()
{
    const float pitch = Object().transform.LocalEulerAngles().x;
    const float looked =
        input_ ? std::clamp(leftPitch_ - input_->look.y, -KitInput::kPitchLimit, KitInput::kPitchLimit) : leftPitch_;
    // Turned from elsewhere (a script's look): that is the aim now, with nothing to settle.
    if (std::fabs(pitch - looked) > 1e-3f) climb_ = 0.0f;
    if (climb_ <= 0.0f) {
        // Nothing to settle: the weapons' transform stays as it is (a change costs the frame).
        leftPitch_ = pitch;
        return;
    }
    const WeaponSlot* weapon = Current();
    const float recovery = weapon ? weapon->ballistics.recoilRecovery : 0.0f;
    float settled = climb_ * std::exp(-recovery * GetWorld().DeltaTime());
    if (settled < 1e-3f) settled = 0.0f;  // a thousandth of a degree is where the player aimed
    SetPitch(pitch + (climb_ - settled));
    climb_ = settled;
}

void KitWeapons::AimDownSights()
{
    const WeaponSlot* weapon = Current();
    // The scoped rifles have the HUD's scope instead.
    const bool sights = weapon && weapon->ballistics.aimZoom > 0.0f && input_;
    if (!sights)
        aimingDownSights_ = false;
    else if (input_->aimToggles)
        aimingDownSights_ = input_->zoomPressed ? !aimingDownSights_ : aimingDownSights_;
    else
        aimingDownSights_ = input_->zoomHold;
    if (!camera_) return;
    const float target = aimingDownSights_ ? weapon->ballistics.aimZoom : 1.0f;
    const float step = std::min(1.0f, kAimEasing * GetWorld().DeltaTime());
    camera_->aimZoom += (target - camera_->aimZoom) * step;
    if (std::fabs(camera_->aimZoom - target) < 1e-3f) camera_->aimZoom = target;
}

void KitWeapons::ReadInput()
{
    if (!input_) return;
    if (input_->selectStep != 0) SelectNext(input_->selectStep);
    if (input_->selectWeapon != 0) Select(input_->selectWeapon);
    WeaponSlot* grenade = Slot(kGrenadeWeapon);
    if (!input_->throwGrenade || !grenade || grenade->reserveAmmo <= 0 || !player) return;
    --grenade->reserveAmmo;
    // From just ahead of the eyes, along where the weapons point, with an arc.
    const Vec3 eye = Object().Position();
    const Vec3 aim = Object().Forward();
    ThrowGrenade(GetWorld(), eye + aim * kThrowReach, aim, player->Object().Position(), true);
}

bool KitWeapons::ReloadWaitsForScope() const
{
    if (currentWeapon != kSniperAwp || !input_) return false;
    const ShooterHud* hud = input_->Hud();
    return hud && hud->ScopeShowing();
}

void KitWeapons::HandleReload()
{
    WeaponSlot* weapon = Current();
    if (!weapon) return;
    if (Reloading()) {
        reloadLeft_ -= GetWorld().DeltaTime();
        if (!Reloading()) FinishReload();
        return;
    }
    if (weapon->reserveAmmo <= 0 || weapon->bulletsLeft >= weapon->ballistics.magazineSize) return;
    const bool asked = input_ && (input_->reload || input_->reloadPressed);
    // The HUD takes the scoped rifle out of the scope first and then asks for the reload.
    const bool byItself = weapon->bulletsLeft <= 0 && !ReloadWaitsForScope();
    if (asked || byItself) StartReload();
}

void KitWeapons::StartReload()
{
    const WeaponSlot* weapon = Current();
    reloadLeft_ = weapon->ballistics.reloadTime > 0.0f ? weapon->ballistics.reloadTime : 0.0f;
    onReload.Raise();
    if (!Reloading()) FinishReload();
}

void KitWeapons::FinishReload()
{
    reloadLeft_ = 0.0f;
    WeaponSlot* weapon = Current();
    const int moved = std::min(weapon->ballistics.magazineSize - weapon->bulletsLeft, weapon->reserveAmmo);
    if (moved <= 0) return;
    weapon->bulletsLeft += moved;
    weapon->reserveAmmo -= moved;
}

void KitWeapons::Fire()
{
    fireCooldown_ -= GetWorld().DeltaTime();
    WeaponSlot* weapon = Current();
    const bool held = input_ && input_->fireHold;
    const bool pressed = held && !triggerWasHeld_;
    triggerWasHeld_ = held;
    if (!held || !weapon || !player) return;
    // A semi-automatic fires once a press; the auto-fire ray pulls again each interval.
    if (!weapon->ballistics.automatic && !pressed && !input_->autoFired) return;
    // Paused, reloading, empty or between shots: the trigger does nothing.
    if (GetWorld().TimeScale() <= 0.0f || Reloading() || fireCooldown_ > 0.0f) return;
    if (weapon->bulletsLeft <= 0) {
        if (pressed) onEmpty.Raise();
        return;
    }
    fireCooldown_ = weapon->ballistics.fireInterval;
    --weapon->bulletsLeft;
    std::optional<HitMark> mark;
    for (int pellet = 0; pellet < std::max(1, weapon->ballistics.pellets); ++pellet)
        if (const auto struck = FirePellet(*weapon); struck && (!mark || *struck > *mark)) mark = struck;
    Kick(weapon->ballistics.recoil);
    onShot.Raise(player->Object().Position());
    if (mark) onHitMark.Raise(*mark);
}

std::optional<HitMark> KitWeapons::FirePellet(const WeaponSlot& weapon)
{
    const Ballistics& b = weapon.ballistics;
    const ShooterHud* hud = input_->Hud();
    const bool tight = Aiming() || (hud && hud->ScopeShowing());
    const float spread = tight ? b.scopedSpread : b.hipSpread;
    const Vec3 from = weapon.Object().Position();
    const Vec3 direction = Scatter(GetWorld().GetRandom(), weapon.Direction(), spread);
    const auto hit = GetWorld().Raycast(from, direction, kRange, ~LayerBit(kPlayerLayer));
    if (!hit) return std::nullopt;
    auto* part = hit->collider->Object().GetComponent<BodyPart>();
    if (!part || !part->soldier) return std::nullopt;
    onHit.Raise();
    const float damage = b.damagePerHit * RangeFalloff(b, hit->distance);
    const bool wasAlive = !part->soldier->IsDead();
    DamageSource source{true, player->Object().Position(), false};
    source.point = hit->point;
    DealDamage(part->soldier->Object(), part->zone, damage, source);
    if (wasAlive && part->soldier->IsDead()) return HitMark::Kill;
    return part->zone == HitZone::Head ? HitMark::Head : HitMark::Body;
}

void KitWeapons::Kick(float degrees)
{
    // The muzzle climbs; SettleRecoil brings it back to the aim.
    SetPitch(Object().transform.LocalEulerAngles().x - degrees);
    climb_ += degrees;
}

void KitWeapons::ShowAmmo()
{
    const WeaponSlot* weapon = Current();
    if (!player || !weapon) return;
    // Rewritten only on change: this runs every frame.
    if (weapon->bulletsLeft == shownMagazine_ && weapon->reserveAmmo == shownReserve_) return;
    shownMagazine_ = weapon->bulletsLeft;
    shownReserve_ = weapon->reserveAmmo;
    player->ammoLabel = "Ammo : " + std::to_string(shownMagazine_) + " / " + std::to_string(shownReserve_);
}

}  // namespace sl
