#pragma once

namespace sl {

class World;

// Build indices: the menu scene comes directly before the mission level.
constexpr int kMenuScene = 0;
constexpr int kMissionLevel = 1;

void BuildMenuScene(World& world);
void BuildMissionLevel(World& world);

// Registers both scenes with their build indices.
void RegisterScenes(World& world);

}  // namespace sl
