#pragma once

#include "platform/Math.h"
#include "platform/ShooterKit.h"
#include "platform/Widgets.h"

namespace sl {

class KitInput;

// The kit's roster: weapon choice from the input, reloads (by itself when a magazine runs
// dry, the scoped rifle waiting for the HUD's scope), firing each weapon as its row says,
// grenades thrown, and the ammunition label.
class KitWeapons : public WeaponRoster {
public:
    bool Reloading() const override { return reloadLeft_ > 0.0f; }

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
    void OnWeaponChanged() override { reloadLeft_ = 0.0f; }

private:
    void ReadInput();
    void HandleReload();
    void StartReload();
    void FinishReload();
    void Fire();
    void FirePellet(const WeaponSlot& weapon);
    void Kick(float degrees);
    void ShowAmmo();
    bool ReloadWaitsForScope() const;

    KitInput* input_ = nullptr;
    float reloadLeft_ = 0.0f;
    float fireCooldown_ = 0.0f;
    bool triggerWasHeld_ = false;
    int shownMagazine_ = -1;
    int shownReserve_ = -1;
};

}  // namespace sl
