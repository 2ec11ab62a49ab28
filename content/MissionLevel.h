#pragma once

namespace sl {

class EnemySoldier;
class GameObject;
class ShooterPlayer;
class SoldierBrain;
class SoldierSquad;
class World;

// What the level builds of one soldier, for what it hangs on him.
struct SoldierParts {
    EnemySoldier& soldier;
    SoldierBrain& brain;
    GameObject& marker;  // his mark on the compass
};

// A mission's soldier "Soldier<index>" under `content`, inactive until the mission places
// him: his brain in `squad` at the mission's difficulty, his hit boxes (the head's with its
// headshot sound, reporting to `player` when there is one), his look, mark and health bar.
SoldierParts BuildSoldier(World& world, GameObject& content, int index, ShooterPlayer* player, int mission,
                          SoldierSquad& squad);

}  // namespace sl
