/*
 * Feeds the player's controller the ladder's line while its body is in the trigger. Start fixes
 * the direction, each stay refreshes the climb fields from the body's height, and leaving clears
 * only the climb flag.
 */
#include "player/Ladder1.h"

#include <cmath>
#include <iostream>

#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "player/playercontroller.h"

namespace sl {

namespace {
playercontroller* PlayerBody(Collider& other)
{
    GameObject& o = other.Object();
    return o.tag == "Player" ? o.GetComponent<playercontroller>() : nullptr;
}
}  // namespace

bool Ladder1::Usable() const
{
    // The strict comparison keeps the rise above zero, which PointAtHeight divides by.
    return ladderTop && ladderBottom && ladderTop->Position().y > ladderBottom->Position().y;
}

void Ladder1::Awake()
{
    // The height fraction divides by the ladder's rise.
    if (!Usable())
        std::cerr << "Ladder1 on " << Object().Path() << ": its top is not above its bottom, it cannot be climbed\n";
}

void Ladder1::Start()
{
    if (ladderTop && ladderBottom) direction = (ladderTop->Position() - ladderBottom->Position()).Normalized();
}

Vec3 Ladder1::PointAtHeight(float y) const
{
    const Vec3 t = ladderTop->Position();
    const Vec3 b = ladderBottom->Position();
    const float horizontal = std::sqrt((t.x - b.x) * (t.x - b.x) + (t.z - b.z) * (t.z - b.z));
    if (horizontal == 0.0f) return {b.x, y, b.z};
    // With the bottom at y 0 and the top at y 4, height 1 gives 0.25, a quarter of the way across.
    // Nothing is clamped, so the line runs on past both ends.
    const float along = (y - b.y) / (t.y - b.y);
    return {b.x + (t.x - b.x) * along, y, b.z + (t.z - b.z) * along};
}

void Ladder1::OnTriggerStay(Collider& other)
{
    playercontroller* body = PlayerBody(other);
    if (!body || !Usable()) return;
    body->climbdirection = direction;
    body->climbladder = true;
    body->ladderposition = PointAtHeight(other.Object().Position().y);
    body->ladderforward = -Object().Forward();
}

void Ladder1::OnTriggerExit(Collider& other)
{
    if (playercontroller* body = PlayerBody(other)) body->climbladder = false;
}

}  // namespace sl
