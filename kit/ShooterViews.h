#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Render.h"

namespace sl {

class WeaponRoster;
class WeaponSlot;

// The player's weapon in hand, on an object under the camera: the current weapon's model
// ("Weapon" + number from the renderer's library) with idle sway, walk bob, recoil kick,
// reload and switch motions. It writes its own object's local pose and mesh each frame.
class WeaponView : public Component {
public:
    static constexpr float kSwitchLength = 0.35f;  // lowered and raised again
    static constexpr float kRestYaw = -4.0f;       // degrees: the muzzle turned in toward the crosshair
    static constexpr float kRestPitch = -2.0f;     // and raised a little

    const WeaponRoster* roster = nullptr;
    Vec3 restPosition{0.17f, -0.19f, 0.5f};       // in the camera's space
    static constexpr float kFlashLength = 0.05f;  // the muzzle light's life a shot

    EffectEmitter* muzzleFlash = nullptr;
    Light* muzzleLight = nullptr;          // lit for a moment each shot
    EffectEmitter* casings = nullptr;      // thrown out to the right each shot
    EffectEmitter* muzzleSmoke = nullptr;  // a wisp that drifts up after each shot
    // Moved to the shown weapon's muzzle and ejection port (children of this object).
    GameObject* muzzle = nullptr;
    GameObject* ejectionPort = nullptr;

    int ShownWeapon() const { return shown_; }
    // How far the reload under way has got, 0 to 1; 0 when none is.
    float ReloadProgress() const { return reloadProgress_; }

protected:
    void Start() override;
    void Update() override;

private:
    void TakeShots(const WeaponSlot& weapon, int weaponIndex);
    void ShowWeapon(int weapon);
    void MoveLooseParts(MeshRenderer& mesh) const;
    float reloadProgress_ = 0.0f;
    int shown_ = -1;
    int lastIndex_ = -1;
    int lastBullets_ = 0;
    float switchLeft_ = 0.0f;
    float kick_ = 0.0f;
    float flashLeft_ = 0.0f;
    float walkPhase_ = 0.0f;
    Vec3 lastPosition_;
};

// What the shots look like: a tracer from the muzzle; where a shot meets the level a mark
// on the surface and sparks off metal or dust off stone; a puff where it meets a soldier; a thrown grenade drawn along its flight with
// a fading trail, and its explosion with flash, smoke and light where it went off. It
// watches the roster and the grenades in flight and writes only render components.
class ShotEffects : public Component {
public:
    static constexpr float kRange = 500.0f;
    static constexpr const char* kGrenadeName = "Grenade";  // thrown grenades are roots of this name
    static constexpr float kTrailStep = 0.04f;              // seconds between trail points
    static constexpr float kMarkStandOff = 0.03f;           // marks are left this far out from the surface

    const WeaponRoster* roster = nullptr;
    EffectEmitter* tracers = nullptr;
    EffectEmitter* sparks = nullptr;
    EffectEmitter* marks = nullptr;  // lie on the surface hit, a little out along its normal
    EffectEmitter* dust = nullptr;   // where a shot meets stone: concrete, brick, asphalt
    EffectEmitter* puffs = nullptr;
    EffectEmitter* grenadeArc = nullptr;
    EffectEmitter* blastFlash = nullptr;
    EffectEmitter* smoke = nullptr;
    Light* blastLight = nullptr;
    Material grenadeLook{{0.25f, 0.3f, 0.18f, 1.0f}, "", 1.0f, kNoGlow};

    // Draws one shot from `from` along `direction` as it would land.
    void ShowShot(Vec3 from, Vec3 direction);
    void ShowExplosion(Vec3 centre);

protected:
    void Update() override;

private:
    struct Flight {
        Ref<MeshRenderer> look;  // gone once the grenade has gone off
        Vec3 last;
        float trailLeft = 0.0f;
    };
    void FollowGrenades();
    int lastIndex_ = -1;
    int lastBullets_ = 0;
    float blastLightLeft_ = 0.0f;
    std::vector<Flight> flights_;
};

}  // namespace sl
