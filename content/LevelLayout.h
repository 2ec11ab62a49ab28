#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"

namespace sl {

// The mission level's map as data (assets/level/mission_level.json, written by
// tools/generate_mission_level.py): solid boxes, and the places that missions use.
struct LevelBox {
    std::string name;
    Vec3 center;
    Vec3 size;
};

struct SpawnPlace {
    Vec3 position;
    float yaw = 0.0f;
};

struct LevelLayout {
    LevelBox ground;
    std::vector<LevelBox> walls;
    std::vector<LevelBox> buildings;
    std::vector<LevelBox> cover;
    std::vector<SpawnPlace> spawnPoints;            // mission n at n - 1
    std::vector<std::vector<Vec3>> waypointGroups;  // group g at g - 1, waypoints in walking order
    std::vector<std::vector<Vec3>> objectiveSites;  // mission n at n - 1: bombs first, then points
};

class Resources;

// The level's layout file in the assets.
inline constexpr char kMissionLevelLayoutPath[] = "level/mission_level.json";

// A missing or broken file gives an empty layout (the level then stands
// everything at the origin, and the level tests fail loudly).
LevelLayout MissionLevelLayout(Resources& resources);
LevelLayout ParseLevelLayout(const std::string& json);

}  // namespace sl
