#pragma once

#include <string_view>

namespace sl {

class World;

// A scene's music: a root "Music" whose child "Loop" plays the clip on a loop
// from the scene's start. It starts at half volume, what the volume keeper
// makes of a full "Music" setting, and follows the setting wherever a keeper
// is given the root as its music sources.
void AddSceneMusic(World& world, std::string_view clipPath);

}  // namespace sl
