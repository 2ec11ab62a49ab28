#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/Math.h"

namespace sl {

class GameObject;
class Image;

// Where the player was shot from: of the four marks along the screen's edges (ahead, to
// the right, behind, to the left) those facing the shooter light up and fade in
// `kShownFor` seconds, following the view as the player turns.
class DamageDirection : public Component {
public:
    static constexpr float kShownFor = 1.0f;

    GameObject* view = nullptr;     // whose yaw the marks are relative to
    std::array<Image*, 4> edges{};  // ahead, right, behind, left

    // Bound to the player's hurts by a shot.
    void OnShotAt(Vec3 from);
    // The opacity of an edge's mark now.
    float Opacity(int edge) const;

protected:
    void Start() override;
    void Update() override;

private:
    void Paint();
    Vec3 from_;
    float left_ = 0.0f;
};

}  // namespace sl
