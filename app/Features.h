#pragma once

namespace sl {

class Game;

// Each job wires its services, scenario commands and dump sections in a file of its own.
void AddScriptCommands(Game& game);         // scene, click, type, slide, wait, frames, profile, date, dump, application
void AddMissionFeatures(Game& game);        // kill, hurt, enter, leave; "mission"
void AddAdFeatures(Game& game);             // the ad service; "ads" command and section
void AddAnalyticsFeatures(Game& game);      // the analytics log; "analytics"
void AddOpenerFeatures(Game& game);         // the address opener; "opened"
void AddInputFeatures(Game& game);          // touch controls; hold, release, axis
void AddPromotionFeatures(Game& game);      // web, data folder, pictures, native ads; native, await promotion;
                                            // "promotion", "ads.native"
void AddMenuFeatures(Game& game);           // the menus
void AddPlayerFeatures(Game& game);         // look, teleport, damage; "player", "props"
void AddSoundFeatures(Game& game);          // "sounds": what every source that has sounded played
void AddAutoplayFeatures(Game& game);       // the bot; autoplay, await result; "mission" soldiers, player, shots
void AddAccessibilityFeatures(Game& game);  // text size and captions from the settings folder; "accessibility"

}  // namespace sl
