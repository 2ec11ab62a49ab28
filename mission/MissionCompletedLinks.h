#pragma once

#include <functional>
#include <string>

namespace sl {

class GameMenu;
class GameObject;
class MissionManager;
class World;

// What the result screen reads from the rest of the level and the services it calls,
// kept in one place so the screen itself reads only its own template.
namespace links {

// The hit points of the manager's player; 0 (a loss) when there is none.
float PlayerHitPoints(const MissionManager* manager);
// The mission clock's text; "" when there is no clock label.
std::string ClockText(const MissionManager* manager);
// Why a lost mission ended, in words: the clock ran out, or what killed the player; "" for
// any other loss (a mission number outside the campaign).
std::string FailureReason(const MissionManager* manager);
// The player's health in whole points as the HUD shows it; 0 without a HUD or a player.
int PlayerHealth(const GameMenu* hud);
// The content object of mission `missionId`: the manager's child at missionId - 1.
GameObject* MissionContent(const MissionManager* manager, int missionId);

// Under a mission's content object, inactive objects included.
int SoldierCount(const GameObject* mission);
int BombCount(const GameObject* mission);
int CapturePointCount(const GameObject* mission);

// The reserve of the grenade weapon slot of the HUD's roster, which the HUD copies into
// "Grenade" every frame.
void SetGrenadeReserve(const GameMenu* hud, int grenades);

void ShowInterstitial(World& world);
void SendMissionCompleted(World& world, int missionId);
// `done` hears whether the page opened (yes when there is nothing to open it with).
void OpenOwnProductPage(World& world, std::function<void(bool opened)> done);

}  // namespace links

}  // namespace sl
