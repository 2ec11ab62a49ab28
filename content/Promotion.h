#pragma once

namespace sl {

class GameObject;
class MissionCompleted;
class World;

// Where the game shows its cross-promotion and native ads: out of the way of
// play, on screens where the player is choosing or waiting.

// The menu scene: the four content loaders on a root of their own, a "More
// games" strip (cycling icon, banner and card) at the foot of the main menu and
// the once-shown interstitial over it, and the shipped promotion pictures on
// the missions menu's loading panel, seen while the level loads.
void BuildMenuPromotion(World& world, GameObject& mainMenu, GameObject& loadingPanel);

// The mission level: the native-ad card over the pause, result, rate-us and
// level-up panels.
void BuildNativeAdCanvas(World& world, GameObject& pausePanel, MissionCompleted& resultScreen);

}  // namespace sl
