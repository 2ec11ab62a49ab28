#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/World.h"

namespace sl {

class GameObject;

// Data the shooter kit reads; none of them does anything by itself.

// One wave of the kit's wave manager.
struct MultiDimensionalInt {
    std::vector<int> NpcCounts;
    std::vector<int> NpcLoads;
    std::vector<float> NpcDelay;
    std::vector<Prefab> NpcTypes;
};

// One weapon of the kit's third-person weapon display.
struct MultiDimensionalWeapons {
    GameObject* weaponObject = nullptr;
    GameObject* weaponObject2 = nullptr;
    GameObject* weaponObjectBack = nullptr;
    GameObject* muzzleFlashRenderer = nullptr;
    GameObject* muzzleSmokePos = nullptr;
    GameObject* shellEjectPos = nullptr;
};

// Camera and weapon offsets for the kit's camera control, iron sights and weapons.
class CamAndWeapAnims : public Component {
public:
    Vec3 camPosAnim;
    Vec3 camAngleAnim;
    Vec3 weapPosAnim;
    Vec3 weapAngleAnim;
};

}  // namespace sl
