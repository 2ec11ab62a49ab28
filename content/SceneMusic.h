#pragma once

#include <string_view>

namespace sl {

class World;

// A scene's music: a root "Music" with a volume keeper whose music sources are
// its children, and a child "Loop" that plays the clip on a loop from the
// scene's start, at the volume the player's "Music" setting gives it.
void AddSceneMusic(World& world, std::string_view clipPath);

}  // namespace sl
