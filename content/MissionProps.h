#pragma once

namespace sl {

class GameObject;
class ShooterPlayer;
class World;
class playercontroller;
struct LevelLayout;

// The kit player's body walks, runs, crouches, jumps, falls and climbs by the
// first-person body's rules; the kit's hit points stay the one health.
void AddBodyMovement(World& world, GameObject& body, ShooterPlayer& player, GameObject& weapons);

// The body's footsteps, jump, landing and hurt sounds, and the two sources it plays them on.
void GiveBodySounds(World& world, GameObject& body, playercontroller& controller);

// Ladders up to the low rooftops, flickering street lights, a turning prop and
// the keeper of the "Music" and "Sound" settings over the level's sources.
void BuildMissionProps(World& world, const LevelLayout& layout);

}  // namespace sl
