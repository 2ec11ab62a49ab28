#pragma once

namespace sl {

// How hard a mission's soldiers fight; a soldier not told otherwise fights as in the first
// missions. The missions' own bands are kept beside the mission table.
struct Difficulty {
    int fromMission = 1;         // the first mission of the band
    float reactionTime = 1.40f;  // seconds from first sight to the first shot
    float accuracy = 0.22f;      // chance to hit a still player close by; distance and movement lower it
    int burstLength = 2;         // shots a burst
    float hitPoints = 100.0f;
    float grenadeEvery = 0.0f;  // seconds between the squad's grenades; 0: they throw none
};

}  // namespace sl
