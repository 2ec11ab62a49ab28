#pragma once

#include "mission/ObjectiveZone.h"

namespace sl {

// A bomb site: stand in the zone until the defuse ring is full.
class DiffuseBomb : public ObjectiveZone {
public:
    // The HUD's defuse panel: child 0 the progress image, child 1 the defused notice.
    GameObject* diffuse = nullptr;

    DiffuseBomb() : ObjectiveZone("_DiffuseBomb") {}

    void FillDiffuseImage() { FillStep(); }
    void EmptyDiffuseImage() { DrainStep(); }

protected:
    GameObject* Panel() const override { return diffuse; }
    void ShowDoneNotice(GameObject& panel) override;
};

}  // namespace sl
