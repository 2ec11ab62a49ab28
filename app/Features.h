#pragma once

namespace sl {

class Game;

// Each subsystem wires its services, scenario commands and dump sections here.
void AddMissionFeatures(Game& game);  // kill, hurt, enter, leave; "mission"
void AddAdFeatures(Game& game);       // ads, analytics, address opener, touch controls; "ads", "analytics", "opened"
void AddMenuFeatures(Game& game);     // the menus

}  // namespace sl
