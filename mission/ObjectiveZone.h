#pragma once

#include <string>

#include "platform/Component.h"

namespace sl {

class GameObject;
class Image;
class SoundSource;

// What bomb sites and capture points share: a trigger zone (this object, the first child of
// the objective) whose HUD ring fills while something stands in it and drains when it
// leaves. A full ring completes the objective for good: the zone's collider goes off, so
// the mission manager never reveals it again, and the objective object goes inactive.
class ObjectiveZone : public Component {
public:
    static constexpr float kFillStep = 0.005f;  // every 0.01 s: a full ring in 2 s
    static constexpr float kDrainStep = 0.01f;  // an empty ring in 1 s
    static constexpr float kStepInterval = 0.01f;

    GameObject* crossHair = nullptr;
    SoundSource* doneCue = nullptr;  // its clip is heard once as the ring completes

protected:
    explicit ObjectiveZone(std::string soundName) : soundName_(std::move(soundName)) {}

    // The HUD panel: an image with the "Progress" ring among its children.
    virtual GameObject* Panel() const = 0;
    virtual void BeforeFill() {}
    // The panel's notices once the ring is full.
    virtual void ShowDoneNotice(GameObject& panel) = 0;

    void FillStep();
    void DrainStep();

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Image* PanelImage() const;
    Image* ProgressImage() const;
    SoundSource* ProgressSound();
    void Complete();

    std::string soundName_;
    SoundSource* sound_ = nullptr;
    SequenceId fill_ = 0;
    SequenceId drain_ = 0;
};

}  // namespace sl
