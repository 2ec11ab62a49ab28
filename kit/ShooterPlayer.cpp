/*
 * Keeps the player's health with its label, and runs a chance slow motion as a sequence that sets
 * the world's time scale and puts it back.
 */
#include <algorithm>
#include <cmath>

#include "platform/Random.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"

namespace sl {

void ShooterPlayer::ApplyDamage(float damage)
{
    if (damage <= 0.0f) return;
    hitPoints = std::max(0.0f, hitPoints - damage);
    ShowHealth();
}

void ShooterPlayer::ShowHealth() { healthLabel = "Health : " + std::to_string(Health()); }

// Rounded down, so 87.5 points show as 87 and a last half point shows as 0.
int ShooterPlayer::Health() const { return static_cast<int>(std::floor(hitPoints)); }

void ShooterPlayer::StartSlowMotion(float chance)
{
    if (slowMotion_ || chance <= 0.0f) return;
    if (GetWorld().GetRandom().Value() >= chance) return;
    StartSequence(SlowMotion());
}

Sequence ShooterPlayer::SlowMotion()
{
    slowMotion_ = true;
    World& world = GetWorld();
    world.SetTimeScale(slowMotionScale);
    co_await WaitRealtime(slowMotionLength);
    // A pause taken meanwhile owns the time scale; leave it alone.
    if (world.TimeScale() == slowMotionScale) world.SetTimeScale(1.0f);
    // Cleared even when the scale was left alone, so a later chance can start.
    slowMotion_ = false;
}

}  // namespace sl
