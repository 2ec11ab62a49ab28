#pragma once

#include <string_view>

#include "mission/ObjectiveZone.h"

namespace sl {

// A capture point "A", "B" or "C": stand in the zone until the capture ring is full. The
// letter is the rest of the objective object's name after "CapturePoint".
class CapturePoint : public ObjectiveZone {
public:
    static constexpr std::string_view kNamePrefix = "CapturePoint";

    // The HUD's capture panel: an image of the point's letter; child 0 the progress image,
    // child 1 the capturing notice, child 2 the captured notice.
    GameObject* capture = nullptr;

    CapturePoint() : ObjectiveZone("_CapturePoint") {}

    void FillCaptureImage() { FillStep(); }
    void EmptyCaptureImage() { DrainStep(); }

protected:
    GameObject* Panel() const override { return capture; }
    void BeforeFill() override;
    void ShowDoneNotice(GameObject& panel) override;
};

}  // namespace sl
