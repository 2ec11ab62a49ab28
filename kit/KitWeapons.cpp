#include "kit/KitWeapons.h"

#include <algorithm>
#include <string>

#include "kit/BodyPart.h"
#include "kit/Grenade.h"
#include "kit/KitInput.h"
#include "kit/Scatter.h"
#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"

namespace sl {

namespace {

constexpr float kRange = 500.0f;
constexpr float kThrowReach = 0.8f;     // a thrown grenade leaves the hand this far ahead of the eyes
constexpr int kSniperAwp = 10;           // its automatic reload waits for the HUD's scope

}  // namespace

void KitWeapons::Start()
{
    WeaponRoster::Start();
    if (player) input_ = player->Object().GetComponent<KitInput>();
}

void KitWeapons::Update()
{
    ReadInput();
    HandleReload();
    Fire();
    ShowAmmo();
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
    const bool asked = input_ && input_->reload;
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
    for (int pellet = 0; pellet < std::max(1, weapon->ballistics.pellets); ++pellet) FirePellet(*weapon);
    Kick(weapon->ballistics.recoil);
    onShot.Raise(player->Object().Position());
}

void KitWeapons::FirePellet(const WeaponSlot& weapon)
{
    const Ballistics& b = weapon.ballistics;
    const ShooterHud* hud = input_->Hud();
    const bool scoped = player->zoomed || input_->zoomHold || (hud && hud->ScopeShowing());
    const float spread = scoped ? b.scopedSpread : b.hipSpread;
    const Vec3 from = weapon.Object().Position();
    const Vec3 direction = Scatter(GetWorld().GetRandom(), weapon.Direction(), spread);
    const auto hit = GetWorld().Raycast(from, direction, kRange, ~LayerBit(kPlayerLayer));
    if (!hit) return;
    auto* part = hit->collider->Object().GetComponent<BodyPart>();
    if (!part || !part->soldier) return;
    onHit.Raise();
    const float damage = b.damagePerHit * RangeFalloff(b, hit->distance);
    DealDamage(part->soldier->Object(), part->zone, damage, {true, player->Object().Position(), false});
}

void KitWeapons::Kick(float degrees)
{
    // The muzzle climbs; the player (or the bot) pulls it back down.
    Vec3 angles = Object().transform.LocalEulerAngles();
    angles.x -= degrees;
    Object().transform.SetLocalEulerAngles(angles);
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
