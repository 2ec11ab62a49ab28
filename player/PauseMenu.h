#pragma once

#include "platform/Component.h"

namespace sl {

class GameObject;
class World;

// The pause every level shares: the game's clock stops and the panel shows; resuming
// starts the clock again and hides the panel.
void PauseGame(World& world, GameObject* pausePanel);
void ResumeGame(World& world, GameObject* pausePanel);

// The proving ground's pause: "Pause" (the button, Escape, the pad's Start) stops the
// game's clock and shows the panel, whose "Resume" goes on, "Restart" loads the scene
// again and "Home" goes to the menu scene. Leaving the window pauses too; coming back
// leaves the panel up until the player resumes.
class PauseMenu : public Component {
public:
    GameObject* pausePanel = nullptr;
    int menuScene = 0;  // build index of the menus

    void OnButtonClick(GameObject& button);

protected:
    void OnApplicationPause(bool paused) override;

private:
    void Pause();
    void Leave(int sceneIndex);
};

}  // namespace sl
