/*
 * Moves a HUD ring with two repeating steps: entering the trigger starts the fill, leaving it
 * starts the drain. Each handler cancels both repeats before starting its own, so the two never
 * pull against each other. The progress is kept in the HUD image itself, not in this object.
 */
#include "mission/ObjectiveZone.h"

#include <algorithm>

#include "platform/Audio.h"
#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl {

Image* ObjectiveZone::PanelImage() const
{
    GameObject* panel = Panel();
    return panel ? panel->GetComponent<Image>() : nullptr;
}

Image* ObjectiveZone::ProgressImage() const
{
    GameObject* panel = Panel();
    GameObject* progress = panel ? panel->FindChild("Progress") : nullptr;
    return progress ? progress->GetComponent<Image>() : nullptr;
}

SoundSource* ObjectiveZone::ProgressSound()
{
    // Looked up by name on first use and cached; while nothing is found, the next call searches
    // again.
    if (!sound_) sound_ = GetWorld().FindComponent<SoundSource>(soundName_);
    return sound_;
}

void ObjectiveZone::OnTriggerEnter(Collider&)
{
    BeforeFill();
    CancelRepeating(drain_);
    // A second collider entering would otherwise start another fill, and the first one's id would
    // be lost with no way to cancel it.
    CancelRepeating(fill_);
    fill_ = Repeat(0.0f, kStepInterval, [this] { FillStep(); });
    if (SoundSource* sound = ProgressSound()) {
        sound->Stop();
        sound->Play();
    }
}

void ObjectiveZone::OnTriggerExit(Collider&)
{
    CancelRepeating(fill_);
    CancelRepeating(drain_);
    drain_ = Repeat(0.0f, kStepInterval, [this] { DrainStep(); });
    if (SoundSource* sound = ProgressSound()) sound->Stop();
}

void ObjectiveZone::FillStep()
{
    GameObject* panel = Panel();
    Image* frame = PanelImage();
    Image* progress = ProgressImage();
    if (!panel || !progress) return;
    panel->SetActive(true);
    if (crossHair) crossHair->SetActive(false);
    if (frame) frame->SetEnabled(true);
    progress->SetEnabled(true);
    progress->fillAmount = std::min(1.0f, progress->fillAmount + kFillStep);
    // A hair of slack: 200 steps of 0.005 in floats fall just short of 1.
    if (progress->fillAmount >= 1.0f - 1e-4f) Complete();
}

void ObjectiveZone::Complete()
{
    CancelRepeating(fill_);
    // FillStep, the only caller, has just checked the panel and the ring, so both are dereferenced
    // here without a test.
    GameObject& panel = *Panel();
    if (Image* frame = PanelImage()) frame->SetEnabled(false);
    Image& progress = *ProgressImage();
    progress.SetEnabled(false);
    // A ring left full would complete the next fill of this panel on its first step.
    progress.fillAmount = 0.0f;
    ShowDoneNotice(panel);
    if (auto* box = Object().GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (GameObject* objective = Object().Parent()) objective->SetActive(false);
    if (SoundSource* sound = ProgressSound()) sound->Stop();
    if (doneCue) doneCue->PlayOneShot(doneCue->clip);
}

void ObjectiveZone::DrainStep()
{
    Image* progress = ProgressImage();
    if (!progress) return;
    // The ring's fill stays within 0 to 1, as an image's fill does.
    progress->fillAmount = std::max(0.0f, progress->fillAmount - kDrainStep);
    // Until the ring is empty the panel stays up and the repeat goes on: from half full that is
    // about 50 steps, or half a second.
    if (progress->fillAmount > 0.0f) return;
    if (GameObject* panel = Panel(); panel && panel->ActiveSelf()) panel->SetActive(false);
    if (crossHair && !crossHair->ActiveSelf()) crossHair->SetActive(true);
    CancelRepeating(drain_);
}

}  // namespace sl
