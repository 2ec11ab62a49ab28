#pragma once

namespace sl {

class GameMenu;
class GameObject;
class MissionCompleted;
class MissionManager;

// Fills the level's hidden result-screen object with its template: tally board, bonus
// panel and card, win and lose banners, rate-us panel, level-up panel, the sound objects,
// and the labels in their starting forms; "Home" and "Continue" start not interactable.
MissionCompleted& BuildResultScreen(GameObject& resultScreen, MissionManager* missionManager, GameMenu* gameMenu);

}  // namespace sl
