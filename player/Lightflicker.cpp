/*
 * Samples noise at a row fixed in Start and at the current game time, so the flicker stands still
 * while the clock is stopped.
 */
#include "player/Lightflicker.h"

#include <algorithm>

#include "platform/Render.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace sl {

void Lightflicker::Start() { randomintensity = GetWorld().GetCosmeticRandom().Range(0.0f, 6.0f); }

void Lightflicker::Update()
{
    auto* light = Object().GetComponent<Light>();
    if (!light) return;
    const float n = std::clamp(PerlinNoise(randomintensity, static_cast<float>(GetWorld().Time())), 0.0f, 1.0f);
    // With the defaults, noise 0.25 gives 0.5 + 2 * 0.25 = 1.
    light->intensity = minFlickerIntensity + (maxFlickerIntensity - minFlickerIntensity) * n;
}

}  // namespace sl
