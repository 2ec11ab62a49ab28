#pragma once

namespace sl {

class SceneRegistry;
class World;

// Build indices: the menu scene comes directly before the mission level.
constexpr int kMenuScene = 0;
constexpr int kMissionLevel = 1;
constexpr int kProvingGround = 2;
constexpr int kSceneCount = 3;

void BuildMenuScene(World& world);
void BuildMissionLevel(World& world);
void BuildProvingGround(World& world);

// Registers the scenes with their build indices.
void RegisterScenes(SceneRegistry& scenes);

}  // namespace sl
