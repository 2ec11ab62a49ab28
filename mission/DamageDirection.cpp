/*
 * Lights the screen-edge marks that face the last shot: OnShotAt stores its origin and restarts
 * the timer, Update runs it down, and Paint writes Opacity into each mark's alpha.
 */
#include "mission/DamageDirection.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl {

namespace {
constexpr float kEdgeDegrees[] = {0.0f, 90.0f, 180.0f, 270.0f};
constexpr float kLeastShare = 0.35f;  // an edge more than about 70 degrees off stays dark
}  // namespace

void DamageDirection::Start() { Paint(); }

void DamageDirection::OnShotAt(Vec3 from)
{
    from_ = from;
    left_ = kShownFor;
    Paint();
}

float DamageDirection::Opacity(int edge) const
{
    if (left_ <= 0.0f || !view || edge < 0 || edge >= 4) return 0.0f;
    const Vec3 to = from_ - view->Position();
    const Vec3 ahead = view->Forward();
    if (std::fabs(to.x) + std::fabs(to.z) < 1e-4f) return 0.0f;
    // Clockwise from straight ahead, seen from above.
    const float bearing = (std::atan2(to.x, to.z) - std::atan2(ahead.x, ahead.z)) * kRadToDeg;
    // The cosine repeats every 360 degrees, so the bearing needs no wrapping. A shot at 45 degrees
    // gives ahead and right 0.71 each; half-way through the fade both stand at about 0.35.
    const float share = std::cos((bearing - kEdgeDegrees[edge]) * kDegToRad);
    if (share < kLeastShare) return 0.0f;
    return share * (left_ / kShownFor);
}

void DamageDirection::Update()
{
    if (left_ <= 0.0f) return;
    // Unscaled, so slowed game time does not stretch the fade.
    left_ = std::max(0.0f, left_ - GetWorld().UnscaledDeltaTime());
    Paint();
}

void DamageDirection::Paint()
{
    for (int edge = 0; edge < 4; ++edge)
        if (Image* image = edges[static_cast<std::size_t>(edge)]) image->color.a = Opacity(edge);
}

}  // namespace sl
