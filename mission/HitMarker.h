#pragma once

#include "platform/Component.h"
#include "platform/ShooterKit.h"

namespace sl {

class Image;

// The mark at the crosshair as a shot lands: white on the body, gold on the head, a larger
// magenta-red one for a kill; it fades in `kShownFor` seconds.
class HitMarker : public Component {
public:
    static constexpr float kShownFor = 0.3f;

    Image* image = nullptr;

    // Bound to the roster's hit marks.
    void Show(HitMark mark);
    HitMark Shown() const { return mark_; }

protected:
    void Start() override;
    void Update() override;

private:
    float left_ = 0.0f;
    HitMark mark_ = HitMark::Body;
};

}  // namespace sl
