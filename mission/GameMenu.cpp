/*
 * Runs the level's HUD, from equipping the player out of the saved profile to refreshing labels,
 * scope and auto-fire each frame. OnEnable calls SetUp once; it loads the profile into the weapon
 * slots, starts the clock and counts the mission's soldiers. From then on Update copies the kit's
 * health and ammunition to the labels, while clock ticks, soldier deaths and button clicks arrive
 * as separate calls. The profile stays in use during play: adrenaline shots and the auto-fire
 * setting are reread from it, and the grenade count is written back.
 */
#include "mission/GameMenu.h"

#include "ads/_AdsManager.h"
#include "mission/MissionCatalogue.h"
#include "mission/MissionClock.h"
#include "mission/MissionManager.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/InputActions.h"
#include "platform/Services.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "player/PauseMenu.h"
#include "player/WeaponTable.h"
#include "profile/ProfileKeys.h"

namespace sl {

namespace {

// AimAutoFire tells the two pictures apart by the names "AFOn" and "AFOff", so a renamed picture
// must be changed there too.
constexpr char kAutoFireOn[] = "UI/Others/AFOn";
constexpr char kAutoFireOff[] = "UI/Others/AFOff";
constexpr std::string_view kZoom = action::Zoom;
constexpr float kDimmed = 0.5f;
constexpr float kTriggerPull = 0.1f;

// The pad's controls taken away: on a sniper mission the weapon switch and the movement
// controls, on a shotgun or pistol mission the weapon switch.
constexpr std::string_view kSwitchAndMovement[] = {"Select Next Weapon", "Select Previous Weapon", "Joystick Move",
                                                   "Jump"};
constexpr std::string_view kSwitchOnly[] = {"Select Next Weapon", "Select Previous Weapon"};

bool Shows(const Image* image, std::string_view name)
{
    return image && image->picture && image->picture->name == name;
}

Image* ImageOf(const Label* label)
{
    GameObject* parent = label ? label->Object().Parent() : nullptr;
    return parent ? parent->GetComponent<Image>() : nullptr;
}

void SetText(Label* label, std::string text)
{
    // The per-frame refresh goes through here; an equal text is left alone, so a label is written
    // only when its value changes.
    if (label && label->text != text) label->text = std::move(text);
}

}  // namespace

std::string KillLabelText(int killsDid, int killsTarget)
{
    return std::to_string(killsDid) + " / " + std::to_string(killsTarget);
}

void GameMenu::OnEnable()
{
    // The level starts once; coming back from a disable must not restart the clock.
    if (isSetUp_) return;
    isSetUp_ = true;
    SetUp();
}

void GameMenu::SetUp()
{
    StartSequence(PlayStartSound(1.5f));
    // Must precede DisableSnipersInSwitchWeaponLoop, which takes back rifles this marks as owned,
    // and the first Update, which writes the grenade slot's reserve back to the profile.
    EquipPlayer();
    MissionTime(ProfileInt(Prefs(), keys::MissionId));
    killsTarget = ActiveSoldiers();
    killsDid = kills ? KillCount(kills->text) : 0;
    if (kills) kills->text = KillLabelText(killsDid, killsTarget);
    const std::string autoFireSetting = ProfileString(Prefs(), keys::AutoFire);
    // A setting that is neither "Off" nor "On" leaves the indicator picture the scene came with.
    if (autoFireSetting == "Off") ShowAutoFireStatus(false);
    if (autoFireSetting == "On") ShowAutoFireStatus(true);
    HideWeaponSwitchButtonsAndJoystick();
    DisableSnipersInSwitchWeaponLoop();
}

void GameMenu::EquipPlayer()
{
    if (player) input_ = player->Object().GetComponent<ShooterInput>();
    if (!weapons) return;
    // This only grants weapons: a slot already marked as owned stays so, even when the profile
    // does not say "Unlocked" for it.
    for (int n = 1; n <= kGunCount; ++n)
        if (WeaponSlot* slot = weapons->Slot(n); slot && ProfileString(Prefs(), WeaponKey(n)) == "Unlocked")
            slot->owned = true;
    weapons->firstWeapon = ProfileInt(Prefs(), keys::WeaponId);
    if (WeaponSlot* grenade = weapons->Slot(kGrenadeWeapon)) grenade->reserveAmmo = ProfileInt(Prefs(), keys::Grenade);
}

Sequence GameMenu::PlayStartSound(float waitTime)
{
    co_await Wait(waitTime);
    if (auto* source = GetWorld().FindComponent<SoundSource>("_Start")) source->Play();
}

GameObject* GameMenu::MissionContent(int missionId) const { return NumberedChild(missions, "Mission", missionId); }

int GameMenu::ActiveSoldiers() const
{
    GameObject* content = MissionContent(ProfileInt(Prefs(), keys::MissionId));
    return content ? static_cast<int>(content->GetComponentsInChildren<EnemySoldier>().size()) : 0;
}

void GameMenu::MissionTime(int missionId)
{
    const GameObject* content = MissionContent(missionId);
    // The number of the mission's children goes into its starting time; a mission without a
    // content object counts as 0.
    const int children = content ? static_cast<int>(content->ChildCount()) : 0;
    const ClockTime start = ClockStart(ClockStartMinutes(missionId, children));
    minutes = start.minutes;
    seconds = start.seconds;
    if (time) time->text = ClockText(start);
    // A repeat left from an earlier call is stopped first, or the clock would tick twice a second.
    CancelRepeating(clock_);
    clock_ = Repeat(1.0f, 1.0f, [this] { UpdateTime(); });
}

void GameMenu::UpdateTime()
{
    const ClockTime next = Tick({minutes, seconds});
    minutes = next.minutes;
    seconds = next.seconds;
    const std::string text = ClockText(next);
    if (time) time->text = text;
    // The repeat ends itself here, so the clock stays at its final text.
    if (IsClockOver(text)) CancelRepeating(clock_);
}

void GameMenu::UpdateKills()
{
    // Recounted at every kill: the dead stay on active objects, so the target holds.
    killsTarget = ActiveSoldiers();
    // The label is the counter: "3 / 12" reads back as 3 and becomes "4 / 12". killsDid counts on
    // by itself only when there is no label.
    killsDid = (kills ? KillCount(kills->text) : killsDid) + 1;
    if (kills) kills->text = KillLabelText(killsDid, killsTarget);
}

void GameMenu::RemoveHudNavigation(GameObject& marker)
{
    marker.SetActive(false);
    GameObject* soldier = marker.Parent();
    if (GameObject* body = soldier ? soldier->FindChild("Body") : nullptr) StartSequence(HideEnemy(2.5f, body));
}

Sequence GameMenu::HideEnemy(float waitTime, GameObject* enemy)
{
    co_await Wait(waitTime);
    enemy->SetActive(false);
}

void GameMenu::HideWeaponSwitchButtonsAndJoystick()
{
    GameObject* pad = GetWorld().Find("PadPanel");
    if (!pad) return;
    const int missionId = ProfileInt(Prefs(), keys::MissionId);
    std::span<const std::string_view> hidden;
    // Asked first because its list contains the weapon switch as well: a mission that answers yes
    // to both needs the longer list. With neither, the span stays empty and nothing is hidden.
    if (HidesJoystick(missionId))
        hidden = kSwitchAndMovement;
    else if (HidesWeaponSwitchButtons(missionId))
        hidden = kSwitchOnly;
    for (std::string_view control : hidden)
        if (GameObject* shown = pad->FindChild(control)) shown->SetActive(false);
}

void GameMenu::DisableSnipersInSwitchWeaponLoop()
{
    if (!weapons || CarriesSniperRifles(ProfileInt(Prefs(), keys::MissionId))) return;
    // Only the slots change here; the profile keeps its "Unlocked" entries for the rifles.
    for (int rifle : {6, 10})
        if (WeaponSlot* slot = weapons->Slot(rifle)) slot->owned = false;
}

// --- buttons -----------------------------------------------------------------

void GameMenu::OnButtonClick(GameObject& button)
{
    const std::string_view name = button.Name();
    if (name == "Pause") {
        Pause();
    } else if (name == "Resume") {
        ResumeGame(GetWorld(), pausePanel);
    } else if (name == "Restart") {
        LeaveLevel(GetWorld().SceneIndex());
    } else if (name == "Home") {
        // The scene to go home to has to sit one place before the level in the scene order.
        LeaveLevel(GetWorld().SceneIndex() - 1);
    } else if (name == "AutoFire") {
        ChangeAutoFireStatus();
    } else if (name == "Injection") {
        RefillPlayerHealth();
    }
}

void GameMenu::Pause() { PauseGame(GetWorld(), pausePanel); }

void GameMenu::OnApplicationPause(bool paused)
{
    // A pause panel already up means there is nothing left to do, and coming back to the game
    // changes nothing either.
    if (!paused || !pausePanel || pausePanel->ActiveSelf()) return;
    // Over: the result screen stays as it is. Leaving: the level is already on its way out.
    const auto* manager = missions ? missions->GetComponent<MissionManager>() : nullptr;
    if ((manager && manager->ResultShown()) || (player && player->restarting)) return;
    Pause();
}

void GameMenu::LeaveLevel(int sceneIndex)
{
    // Put back to normal before the load, whatever a pause or slow motion had set.
    GetWorld().SetTimeScale(1.0f);
    // The kit stops reading input for the frames the level has left.
    if (player) player->restarting = true;
    // Comes after restarting is set, so if the advert sends the game to the background,
    // OnApplicationPause does not open the pause panel.
    _AdsManager::ShowInterstitial(GetWorld());
    GetWorld().LoadScene(sceneIndex);
}

void GameMenu::ShowAutoFireStatus(bool on)
{
    if (afStatus) afStatus->picture = GetWorld().GetResources().LoadPicture(on ? kAutoFireOn : kAutoFireOff);
}

void GameMenu::ChangeAutoFireStatus()
{
    const std::string setting = ProfileString(Prefs(), keys::AutoFire);
    if (setting != "On" && setting != "Off") return;
    const bool on = setting == "Off";
    Prefs().SetString(keys::AutoFire, on ? "On" : "Off");
    ShowAutoFireStatus(on);
}

void GameMenu::RefillPlayerHealth()
{
    const int shots = ProfileInt(Prefs(), keys::Adrenaline);
    if (!player || player->hitPoints >= kFullHitPoints || shots < 1) return;
    Prefs().SetInt(keys::Adrenaline, shots - 1);
    player->hitPoints = kFullHitPoints;
    player->ShowHealth();
}

void GameMenu::ChangeAlpha(Image* image, Label* label, float alpha)
{
    // The whole colour is replaced, so a tint on the image or label is lost to white.
    const Color white{1.0f, 1.0f, 1.0f, alpha};
    if (image) image->color = white;
    if (label) label->color = white;
}

std::optional<int> GameMenu::PlayerHealth() const
{
    if (!player) return std::nullopt;
    return player->Health();
}

std::optional<GameMenu::Ammo> GameMenu::WeaponAmmo() const
{
    const WeaponSlot* weapon = weapons ? weapons->Current() : nullptr;
    if (!player || !weapon) return std::nullopt;
    return Ammo{weapon->bulletsLeft, weapon->reserveAmmo};
}

bool GameMenu::ScopeShowing() const { return scope && scope->ActiveSelf(); }

// --- every frame ---------------------------------------------------------------

void GameMenu::Update()
{
    // The adrenaline key or pad button does what the "Injection" button does.
    if (const InputActions* input = GetServices().input; input && input->GetButtonDown(action::Adrenaline))
        RefillPlayerHealth();
    // Follows the heal above, so the label shows the new health in the same frame.
    ShowHealth();
    ShowAmmo();
    ShowGadgets();
    // HandleScope uses weapons without a check of its own and relies on this test.
    if (weapons && IsSniperRifle(weapons->currentWeapon)) HandleScope();
    AimAutoFire();
}

void GameMenu::ShowHealth()
{
    const std::optional<int> health = PlayerHealth();
    // The 100 here is plain text; only the bar follows kFullHitPoints. Without a player the number
    // is blank and the bar is empty.
    SetText(healthText, "<size=30>" + (health ? std::to_string(*health) : "") + "</size> / 100");
    if (healthBar) healthBar->fillAmount = static_cast<float>(health.value_or(0)) / kFullHitPoints;
}

void GameMenu::ShowAmmo()
{
    const std::optional<Ammo> ammo = WeaponAmmo();
    // With no weapon in hand the labels keep the last rounds they showed.
    if (!ammo) return;
    SetText(cBullets, std::to_string(ammo->magazine));
    SetText(rBullets, "/ " + std::to_string(ammo->reserve));
}

void GameMenu::ShowGadgets()
{
    PreferencesStore& prefs = Prefs();
    int grenadeCount = ProfileInt(prefs, keys::Grenade);
    if (WeaponSlot* slot = weapons ? weapons->Slot(kGrenadeWeapon) : nullptr) {
        // Written back every frame: a thrown grenade leaves the profile at once.
        SetText(grenades, std::to_string(slot->reserveAmmo));
        if (grenadeCount != slot->reserveAmmo) prefs.SetInt(keys::Grenade, slot->reserveAmmo);
        // Where a grenade slot exists its count rules; the profile's count is only the fallback.
        grenadeCount = slot->reserveAmmo;
    }
    const int shots = ProfileInt(prefs, keys::Adrenaline);
    SetText(injections, std::to_string(shots));
    DimWhenEmpty(grenades, grenadeCount);
    DimWhenEmpty(injections, shots);
}

void GameMenu::DimWhenEmpty(Label* count, int value)
{
    Image* image = ImageOf(count);
    if (!image) return;
    // Exact comparison works because ChangeAlpha writes these same constants. The colours are
    // therefore set only when the count reaches or leaves zero, and an image at some other alpha
    // is left alone.
    if (value == 0 && image->color.a == 1.0f)
        ChangeAlpha(image, count, kDimmed);
    else if (value != 0 && image->color.a == kDimmed)
        ChangeAlpha(image, count, 1.0f);
}

GameObject* GameMenu::WeaponModel() const
{
    const WeaponSlot* weapon = weapons ? weapons->Current() : nullptr;
    return weapon ? weapon->Object().FindChild("Model") : nullptr;
}

InputActions* GameMenu::Touch() const { return GetServices().input; }

void GameMenu::HandleScope()
{
    InputActions* touch = Touch();
    // The pad's left trigger pulled past its threshold counts as a press of "Zoom".
    const bool trigger = touch && touch->GetAxis(action::LeftTrigger) > kTriggerPull;
    // Only the frame in which the trigger crosses the threshold counts: readings of 0.05, 0.4 and
    // 0.6 toggle the scope once, at 0.4.
    const bool triggerPulled = trigger && !triggerWasPulled_;
    triggerWasPulled_ = trigger;
    if (touch && (touch->GetButtonDown(kZoom) || triggerPulled)) ToggleScope();
    const WeaponSlot* weapon = weapons->Current();
    if (!weapon) return;
    // Looked at after the toggle: a scope opened just now on an empty magazine is closed again in
    // the same call, and the reload begins.
    const bool empty = weapon->bulletsLeft <= 0;
    if (empty && ScopeShowing()) LeaveScopeToReload();
    // No zooming with an empty magazine.
    if (touch && touch->IsButtonEnabled(kZoom) == empty) touch->SetButtonEnabled(kZoom, !empty);
}

void GameMenu::ToggleScope()
{
    if (!scope) return;
    // Model and overlay are each flipped from their own state, so they alternate only as long as
    // they start opposite. The reload methods set both outright instead.
    if (GameObject* model = WeaponModel()) model->SetActive(!model->ActiveSelf());
    scope->SetActive(!scope->ActiveSelf());
    // The kit has no zoom of its own: its flag follows the overlay.
    if (player) player->zoomed = scope->ActiveSelf();
}

void GameMenu::LeaveScopeToReload()
{
    // Called only while ScopeShowing is true, which also means that scope is not null.
    if (player) player->zoomed = false;
    scope->SetActive(false);
    if (GameObject* model = WeaponModel()) model->SetActive(true);
    StartSequence(WaitForReload());
}

Sequence GameMenu::WaitForReload()
{
    if (input_) input_->reload = true;
    co_await Wait(kReloadWait);
    // Released before the weapon check below, which may end the sequence; otherwise changing guns
    // during the wait would leave reload held down.
    if (input_) input_->reload = false;
    // Back into the scope only with a rifle still in hand: a gun switched to meanwhile has
    // no scope, and hiding its model would leave the player holding nothing.
    if (!weapons || !IsSniperRifle(weapons->currentWeapon)) co_return;
    if (player) player->zoomed = true;
    if (scope) scope->SetActive(true);
    if (GameObject* model = WeaponModel()) model->SetActive(false);
}

void GameMenu::AimAutoFire()
{
    if (weapons && IsSniperRifle(weapons->currentWeapon)) {
        // Auto-fire never applies to the sniper rifles.
        if (Shows(afStatus, "AFOn")) ShowAutoFireStatus(false);
        // The profile still says "On", so the last line of this method brings the indicator back
        // once another gun is in hand.
        return;
    }
    if (ProfileString(Prefs(), keys::AutoFire) != "On") return;
    const WeaponSlot* weapon = weapons ? weapons->Current() : nullptr;
    if (player && weapon) {
        // From the weapon, where the shots start: the player's own position is at its feet,
        // under the aim. The player's capsule is skipped, as the bullets skip it.
        const auto ray = GetWorld().Raycast(weapon->Object().Position(), weapon->Direction(), kAutoFireRange,
                                            ~LayerBit(kPlayerLayer));
        if (ray) {
            hit = ray;
            autoFire = ray->collider->Object().layer == kEnemyLayer;
        }
    }
    if (Shows(afStatus, "AFOff")) ShowAutoFireStatus(true);
}

}  // namespace sl
