/*
 * Builds the objects that make a scene audible and ties them to the events that set them off.
 * AddSceneAudio comes first: it makes the keeper and the "Sounds" parent that the weapon and
 * combat sounds can hang from. The other functions create a child, give it a source, and bind a
 * listener component to a callback of the weapons, the soldiers, the squad or the buttons.
 * AddCombatSounds looks the keeper up in the world again to hand it the sources placed outside
 * that parent.
 */
#include "content/SceneAudio.h"

#include "kit/KitWeapons.h"
#include "kit/SoldierBrain.h"
#include "kit/SoldierSounds.h"
#include "kit/SoldierSquad.h"
#include "kit/WeaponSounds.h"
#include "menus/ButtonSound.h"
#include "mission/BombBeep.h"
#include "mission/DiffuseBomb.h"
#include "mission/ObjectiveZone.h"
#include "platform/Audio.h"
#include "kit/SoundPaths.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "player/AudioManager.h"

namespace sl {

namespace {

constexpr char kObjectiveDone[] = "Sounds/GamePlay/_CaptureObjective";  // the falling two-note alert

}  // namespace

void AddSceneAudio(World& world, std::string_view musicPath, GameObject& buttons)
{
    GameObject& audio = world.CreateRoot("Audio");
    auto& keeper = audio.AddComponent<AudioManager>();
    // The keeper is given the two parents before they have children; sources are added beneath
    // them afterwards.
    keeper.musicSources = &audio.CreateChild("Music");
    keeper.soundSources = &audio.CreateChild("Sounds");

    auto& music = keeper.musicSources->CreateChild("Loop").AddComponent<SoundSource>();
    music.clip = world.GetResources().LoadSound(musicPath);
    music.isMusic = true;
    music.loop = true;
    music.playOnAwake = true;

    AddButtonClick(world, *keeper.soundSources, buttons);
}

void AddButtonClick(World& world, GameObject& soundSources, GameObject& buttons)
{
    GameObject& click = soundSources.CreateChild("Click");
    auto& source = click.AddComponent<SoundSource>();
    source.clip = world.GetResources().LoadSound(sounds::Click);
    auto& pressed = click.AddComponent<ButtonSound>();
    pressed.source = &source;
    // Needs the buttons to be in place already, since it binds what it is given here.
    pressed.BindAll(buttons);
}

void AddWeaponSounds(GameObject& soundSources, KitWeapons& weapons)
{
    GameObject& shots = soundSources.CreateChild("Shots");
    auto& heard = shots.AddComponent<WeaponSounds>();
    heard.source = &shots.AddComponent<SoundSource>();
    heard.weapons = &weapons;
    // The listener lives on "Shots", so that object must last as long as the weapons can call it.
    weapons.onShot.Bind(&heard, &WeaponSounds::OnShot);
    weapons.onHit.Bind(&heard, &WeaponSounds::OnHit);
    weapons.onReload.Bind(&heard, &WeaponSounds::OnReload);
    weapons.onEmpty.Bind(&heard, &WeaponSounds::OnEmpty);
}

void AddCombatSounds(World& world, GameObject& soundSources, GameObject& missions, SoldierSquad& squad)
{
    // Null when the scene has no keeper; the sources are then still made and heard, but not listed
    // with one.
    auto* keeper = world.FindComponent<AudioManager>("AudioManager");
    auto place = [keeper](GameObject& at) -> SoundSource& {
        auto& source = at.AddComponent<SoundSource>();
        source.spatial = true;
        // These sources hang from soldiers and bomb sites, not from "Sounds", so the keeper gets
        // them one by one.
        if (keeper) keeper->placedSources.push_back(&source);
        return source;
    };
    // One source is shared by all the soldiers' listeners, because the cry is the player's and not
    // tied to a gun.
    auto& hurt = soundSources.CreateChild("Hurt").AddComponent<SoundSource>();
    for (SoldierBrain* brain : missions.GetComponentsInChildren<SoldierBrain>(true)) {
        GameObject& gun = brain->Object().CreateChild("Gun");
        auto& heard = gun.AddComponent<SoldierSounds>();
        heard.gun = &place(gun);
        heard.playerHurt = &hurt;
        brain->onShot.Bind(&heard, &SoldierSounds::OnShot);
        brain->onPlayerHit.Bind(&heard, &SoldierSounds::OnPlayerHit);
    }
    GameObject& blast = soundSources.CreateChild("Blast");
    auto& blasts = blast.AddComponent<BlastSounds>();
    blasts.source = &blast.AddComponent<SoundSource>();
    blasts.source->spatial = true;
    squad.onExplosion.Bind(&blasts, &BlastSounds::OnExplosion);
    auto& done = soundSources.CreateChild("ObjectiveDone").AddComponent<SoundSource>();
    done.clip = world.GetResources().LoadSound(kObjectiveDone);
    // Zones share this single cue; they hold a pointer to it and must not outlive it.
    for (ObjectiveZone* zone : missions.GetComponentsInChildren<ObjectiveZone>(true)) zone->doneCue = &done;
    for (DiffuseBomb* bomb : missions.GetComponentsInChildren<DiffuseBomb>(true)) {
        // The zone is the objective's first child; the objective goes inactive once defused.
        GameObject* site = bomb->Object().Parent();
        // A bomb without a parent has no site to carry the beep and is passed over.
        if (!site) continue;
        GameObject& beep = site->CreateChild("Beep");
        beep.AddComponent<BombBeep>().source = &place(beep);
    }
}

}  // namespace sl
