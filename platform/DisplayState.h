#pragma once

namespace sl {

// What the game asks of the screen: how much detail the 3D view has (the settings' quality
// steps, 0 to 5) and whether the pointer is held in the window and shown. The menus, the
// player and the window set it; the renderer reads the quality each frame.
struct DisplayState {
    static constexpr int kHighestQuality = 5;

    int qualityLevel = kHighestQuality;
    bool cursorLocked = false;
    bool cursorVisible = true;
};

}  // namespace sl
