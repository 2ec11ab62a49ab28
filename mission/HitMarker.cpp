#include "mission/HitMarker.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl {

namespace {

struct Look {
    Color color;
    float scale;
};

Look LookOf(HitMark mark)
{
    switch (mark) {
    case HitMark::Head: return {{1.0f, 0.8f, 0.2f, 1.0f}, 1.0f};
    // Red toward magenta: with red-green colour blindness it still parts from the head's gold by hue.
    case HitMark::Kill: return {{1.0f, 0.25f, 0.55f, 1.0f}, 1.4f};
    case HitMark::Body: break;
    }
    return {{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f};
}

}  // namespace

void HitMarker::Start()
{
    if (image) image->color.a = 0.0f;
}

void HitMarker::Show(HitMark mark)
{
    // A kill outranks the shots that follow it within the mark's time.
    if (left_ > 0.0f && mark_ == HitMark::Kill && mark != HitMark::Kill) return;
    mark_ = mark;
    left_ = kShownFor;
    if (!image) return;
    const Look look = LookOf(mark);
    image->color = look.color;
    Object().transform.SetLocalScale({look.scale, look.scale, 1.0f});
}

void HitMarker::Update()
{
    if (left_ <= 0.0f || !image) return;
    // Unscaled: bullet time after a killing headshot must not hold the mark up.
    left_ = std::max(0.0f, left_ - GetWorld().UnscaledDeltaTime());
    image->color.a = left_ / kShownFor;
}

}  // namespace sl
