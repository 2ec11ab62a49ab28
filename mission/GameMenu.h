#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mission/LabelNumbers.h"
#include "platform/Colliders.h"
#include "platform/Sequence.h"
#include "platform/ShooterKit.h"

namespace sl {

class GameObject;
class Image;
class Label;
class InputActions;

// The kill label is state: "count / target", read back (KillCount) by the HUD and the mission manager.
std::string KillLabelText(int killsDid, int killsTarget);

// The in-level HUD and its buttons: equips the player from the profile, runs the clock
// and the kill counter, shows health, ammunition and gadgets, handles the sniper scope and
// aims the auto-fire. The kit reads it as its ShooterHud.
class GameMenu : public ShooterHud {
public:
    static constexpr float kAutoFireRange = 500.0f;
    static constexpr float kReloadWait = 3.25f;

    // Set by the scene.
    ShooterPlayer* player = nullptr;
    WeaponRoster* weapons = nullptr;
    GameObject* pausePanel = nullptr;
    Image* afStatus = nullptr;  // the auto-fire indicator, "AFOn" or "AFOff"
    Label* healthText = nullptr;
    Image* healthBar = nullptr;      // filled to the health
    Label* cBullets = nullptr;       // rounds in the magazine
    Label* rBullets = nullptr;       // "/ " + reserve
    Label* time = nullptr;           // the mission clock, "m:ss"
    Label* kills = nullptr;          // "killsDid / killsTarget"
    GameObject* missions = nullptr;  // the mission content objects (the mission manager's object)
    Label* grenades = nullptr;       // each count label sits on its gadget's image, dimmed at 0
    Label* injections = nullptr;
    GameObject* scope = nullptr;  // the sniper scope overlay

    int minutes = 0;
    int seconds = 0;
    int killsTarget = 0;
    int killsDid = 0;
    std::optional<RaycastHit> hit;  // the auto-fire ray's last hit
    bool autoFire = false;          // the auto-fire ray is on an enemy

    // Every HUD button: "Pause", "Resume", "Restart", "Home", "AutoFire", "Injection".
    void OnButtonClick(GameObject& button);

    // Sets the clock to the mission's length and starts it ticking every second.
    void MissionTime(int missionId);
    // One clock tick; at "0:00" the clock stops.
    void UpdateTime();
    // Bound to every soldier's death event.
    void UpdateKills();
    // Bound to the same event with the soldier's navigation marker: the marker goes at once,
    // the soldier's body (the first child of the marker's parent) 2.5 s later.
    void RemoveHudNavigation(GameObject& marker);
    Sequence HideEnemy(float waitTime, GameObject* enemy);
    Sequence PlayStartSound(float waitTime);
    // Holds the kit's reload input while the sniper reloads, then goes back into the scope.
    Sequence WaitForReload();

    void ChangeAutoFireStatus();
    // Spends one adrenaline shot on a full heal; nothing at full health or without shots.
    void RefillPlayerHealth();
    void HideWeaponSwitchButtonsAndJoystick();
    void DisableSnipersInSwitchWeaponLoop();
    static void ChangeAlpha(Image* image, Label* label, float alpha);

    // The player's health in whole points; nothing without a player.
    std::optional<int> PlayerHealth() const;
    // The rounds of the weapon in hand, as the kit's ammunition label shows them.
    struct Ammo {
        int magazine;
        int reserve;
    };
    // The weapon in hand's rounds; nothing without a player or a weapon.
    std::optional<Ammo> WeaponAmmo() const;

    bool AutoFireOnTarget() const override { return autoFire; }
    bool ScopeShowing() const override;

protected:
    void OnEnable() override;
    void Update() override;
    // Leaving the game mid-mission pauses it as "Pause" does; coming back leaves it paused.
    void OnApplicationPause(bool paused) override;

private:
    void Pause();
    void SetUp();
    void EquipPlayer();
    void ShowAutoFireStatus(bool on);
    void ShowHealth();
    void ShowAmmo();
    void ShowGadgets();
    static void DimWhenEmpty(Label* count, int value);
    void HandleScope();
    void ToggleScope();
    void LeaveScopeToReload();
    void AimAutoFire();
    void LeaveLevel(int sceneIndex);
    GameObject* MissionContent(int missionId) const;
    int ActiveSoldiers() const;
    GameObject* WeaponModel() const;
    InputActions* Touch() const;

    bool isSetUp_ = false;
    bool triggerWasPulled_ = false;
    SequenceId clock_ = 0;
    ShooterInput* input_ = nullptr;
};

}  // namespace sl
