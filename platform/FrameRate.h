#pragma once

namespace sl {

// The game's fixed step: the world advances by exactly this much a frame, whatever the display
// does, so a run plays the same on every machine.
inline constexpr int kFramesPerSecond = 60;
inline constexpr float kFrameTime = 1.0f / kFramesPerSecond;

}  // namespace sl
