/*
 * Puts sound captions on the HUD and feeds them from the level's events. BuildSoundCaptions makes
 * the band and the label and hands both to a SoundCaptions component; BindSoundCaptions later
 * finds that component by its child name and subscribes it to shots, grenades and beeps. Building
 * must come first, since binding does nothing when the child is absent.
 */
#include "content/MissionCaptions.h"

#include "content/MenuWidgets.h"
#include "kit/SoldierBrain.h"
#include "kit/SoldierSquad.h"
#include "mission/BombBeep.h"
#include "mission/SoundCaptions.h"
#include "platform/GameObject.h"
#include "platform/Layout.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"

namespace sl {

void BuildSoundCaptions(GameObject& hud, GameObject& listener)
{
    // The band first, so that the lines draw over it.
    GameObject& band = hud.CreateChild("SoundCaptionsBand");
    Image& backdrop = menu_ui::AddImage(band, "");
    backdrop.color = {0.0f, 0.0f, 0.0f, 0.55f};
    backdrop.SetEnabled(false);
    RectLayout& bandBox = band.AddComponent<RectLayout>().Pin(menu_ui::kBottom);
    bandBox.size = {760, 0};
    // The same anchor and offset as the label below; move both together or the lines leave their
    // band.
    band.transform.anchoredPosition = {0, 300};

    Label& label = menu_ui::AddLabel(hud, "SoundCaptions", "");
    label.fontSize = 34;
    label.face = TextFace::Body;
    GameObject& object = label.Object();
    // Over the bottom readouts and clear of the crosshair, three lines high.
    object.AddComponent<RectLayout>().Pin(menu_ui::kBottom).size = {900, 150};
    object.transform.anchoredPosition = {0, 300};
    auto& captions = object.AddComponent<SoundCaptions>();
    captions.label = &label;
    captions.backdrop = &backdrop;
    captions.backdropBox = &bandBox;
    captions.listener = &listener;
}

void BindSoundCaptions(GameObject& hud, GameObject& missions, SoldierSquad& squad)
{
    GameObject* object = hud.FindChild("SoundCaptions");
    SoundCaptions* found = object ? object->GetComponent<SoundCaptions>() : nullptr;
    if (!found) return;
    // The callbacks are stored in the soldiers, the squad and the beeps, not in the captions, so
    // each one tests this Ref before using it.
    const Ref<SoundCaptions> captions(found);
    using Sound = SoundCaptions::Sound;
    // Soldiers are built inactive, so the search asks for inactive objects too.
    for (SoldierBrain* brain : missions.GetComponentsInChildren<SoldierBrain>(true)) {
        GameObject* soldier = &brain->Object();
        brain->onShot.Bind([captions, soldier] {
            // The position is read when the shot is fired, not when the event is bound, so it
            // follows a moving soldier.
            if (captions) captions->Heard(Sound::Gunfire, soldier->Position());
        });
    }
    squad.onGrenadeLanded.Bind([captions](Vec3 where) {
        if (captions) captions->Heard(Sound::Grenade, where);
    });
    for (BombBeep* beep : missions.GetComponentsInChildren<BombBeep>(true))
        beep->onBeep.Bind([captions](Vec3 where) {
            if (captions) captions->Heard(Sound::BombBeep, where);
        });
}

}  // namespace sl
