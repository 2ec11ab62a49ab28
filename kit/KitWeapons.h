#pragma once

#include <optional>

#include "platform/Math.h"
#include "platform/ShooterKit.h"
#include "platform/Widgets.h"

namespace sl {

class KitInput;

class Camera;

// The kit's roster: weapon choice from the input, reloads (asked for, or by itself when a
// magazine runs dry, the scoped rifle waiting for the HUD's scope), firing each weapon as
// its row says with its recoil settling back, aiming down the sights, grenades thrown, and
// the ammunition label.
class KitWeapons : public WeaponRoster {
public:
    static constexpr float kAimEasing = 12.0f;  // share of the gap to the aimed view closed a second

    bool Reloading() const override { return reloadLeft_ > 0.0f; }
    bool Aiming() const override;
    // Degrees the view stands above where the player aims, from recoil not yet settled.
    float RecoilClimb() const { return climb_; }

    // Every shot the player fires, with where the player stands (soldiers hear it), and
    // every pellet of it that lands on a soldier.
    Event<Vec3> onShot;
    Event<> onHit;
    // A reload begun, and the trigger pulled on an empty weapon with nothing to reload.
    Event<> onReload;
    Event<> onEmpty;

protected:
    void Start() override;
    void Update() override;
    void OnWeaponChanged() override;

private:
    void ReadInput();
    void AimDownSights();
    void SettleRecoil();
    void HandleReload();
    void StartReload();
    void FinishReload();
    void Fire();
    std::optional<HitMark> FirePellet(const WeaponSlot& weapon);
    void Kick(float degrees);
    void SetPitch(float degrees);
    void ShowAmmo();
    bool ReloadWaitsForScope() const;

    KitInput* input_ = nullptr;
    Camera* camera_ = nullptr;
    float reloadLeft_ = 0.0f;
    bool aimingDownSights_ = false;
    float climb_ = 0.0f;      // recoil's lift of the view, degrees
    float leftPitch_ = 0.0f;  // the pitch this roster left the weapons at last frame
    float fireCooldown_ = 0.0f;
    bool triggerWasHeld_ = false;
    int shownMagazine_ = -1;
    int shownReserve_ = -1;
};

}  // namespace sl
