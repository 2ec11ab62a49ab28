#pragma once

#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Resources.h"
#include "platform/ShooterKit.h"

namespace sl {

// What struck a body part.
struct Hit {
    float damage = 0.0f;
    bool byPlayer = false;  // the player fired (or threw) it
    Vec3 shooterPosition;
    bool explosion = false;
};

// A hit box of a soldier (head, torso, legs). It passes damage on to its soldier and,
// for the head, counts a killing headshot.
class BodyPart : public Component {
public:
    static constexpr float kHeadshotRange = 150.0f;  // a headshot is a shot from closer than this

    EnemySoldier* soldier = nullptr;
    HitZone zone = HitZone::Torso;
    float damageMultiplier = 1.0f;  // applies to the player's shots, not to blasts
    SoundClipPtr headshotSound;     // only head parts have one
    float slowMotionChance = 0.0f;  // of a killing headshot starting bullet time
    ShooterPlayer* player = nullptr;

    // `point`: where it struck, in world space, when the shot knows it.
    void TakeHit(const Hit& hit, std::optional<Vec3> point = std::nullopt);
    bool HeadshotRegistered() const { return headshotRegistered_; }
    // The middle of the part's hit box, or its position when it has none.
    Vec3 Centre() const;

private:
    bool IsKillingHeadshot(const Hit& hit) const;
    void RegisterHeadshot();
    bool headshotRegistered_ = false;
};

}  // namespace sl
