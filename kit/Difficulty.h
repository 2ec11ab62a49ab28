#pragma once

namespace sl {

// How hard a mission's soldiers fight. Mission 1 is gentle, mission 60 hard.
struct Difficulty {
    int fromMission;     // the first mission of the band
    float reactionTime;  // seconds from first sight to the first shot
    float accuracy;      // chance to hit a still player close by; distance and movement lower it
    int burstLength;     // shots a burst
    float hitPoints;
    float grenadeEvery;  // seconds between the squad's grenades; 0: they throw none
};

// The band of mission n; missions outside 1..60 read as the nearest end.
const Difficulty& DifficultyFor(int mission);

}  // namespace sl
