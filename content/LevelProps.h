#pragma once

#include <vector>

#include "content/PropMeshes.h"
#include "platform/Math.h"
#include "platform/Render.h"

namespace sl {

class GameObject;
struct LevelLayout;

namespace level_look {

// A render-only prop's footprint on the ground, for keeping props off the places missions use.
struct Footprint {
    Vec3 centre;
    Vec3 half;  // half extents, y up
};

// What the streets are dressed with, worked out from the layout alone, the same every run:
// cars parked at the kerbs and along the outer walls, barrels and crates at building corners,
// fenced yards in the corners of the square. None of it collides, so each keeps clear of
// the patrol routes, the spawn points and the objective sites.
std::vector<Footprint> StreetProps(const LevelLayout& layout);

// The level's own surfaces, laid on by world position, that the dressing adds to.
struct StreetSurfaces {
    const Material& asphalt;
    const Material& pavement;
    const Material& kerb;
    const Material& brick;
    const Material& concrete;
};

// The dressing of the mission level under `scenery`: the cover boxes as crates, stacked
// crates, sandbags and barrels (each filling its collider's box), the street props, building
// fronts (plinths, cornices, shop fronts with awnings and signs, doors, garage shutters,
// balconies), pavements with kerb stones, zebra crossings, and the sky's shade baked into
// all of it, the buildings' walls and the street round them.
void DressStreets(GameObject& scenery, const LevelLayout& layout, const StreetSurfaces& surfaces);

}  // namespace level_look
}  // namespace sl
