#pragma once

#include <memory>
#include <vector>

#include "content/PropMeshes.h"
#include "platform/Math.h"
#include "platform/Render.h"

namespace sl {

class GameObject;
struct LevelBox;
struct LevelLayout;

namespace level_look {

// A render-only prop's footprint on the ground, for keeping props off the places missions use.
struct Footprint {
    Vec3 centre;
    Vec3 half;  // half extents, y up
};

// What the streets are dressed with, worked out from the layout alone, the same every run:
// cars parked at the kerbs and along the outer walls, barrels and crates at building corners,
// fenced yards in the corners of the square. Each keeps clear of the patrol routes, the
// spawn points and the objective sites.
std::vector<Footprint> StreetProps(const LevelLayout& layout);

// The solids of the parked cars among the street props: for each car its body, from the
// ground to the top of its wings, and its cabin on top, so a car stops the player, the
// soldiers and the shots, and can be hidden behind. Named "Car<n>Body" and "Car<n>Cabin".
// The smaller props stay walk-through.
std::vector<LevelBox> ParkedCarSolids(const LevelLayout& layout);

// The level's own surfaces, laid on by world position, that the dressing adds to.
struct StreetSurfaces {
    const Material& asphalt;
    const Material& pavement;
    const Material& kerb;
    const Material& brick;
    const Material& concrete;
};

// The dressing of the mission level: the cover boxes as crates, stacked crates, sandbags and
// barrels (each filling its collider's box), the street props, building fronts (plinths,
// cornices, shop fronts with awnings and signs, doors, garage shutters, balconies), pavements
// with kerb stones, zebra crossings, and the sky's shade baked into all of it, the buildings'
// walls and the street round them.
struct StreetDressing {
    std::vector<MeshPiece> props;   // stand up and cast shadows
    std::vector<MeshPiece> ground;  // lie on the ground and cast nothing
};

// A layout's dressing is the same on every load, so the dressings of the last few layouts are
// kept for the process: the first call for a layout makes it (safe on a worker thread, and the
// surfaces must outlive the process's use of it), the next ones share it.
std::shared_ptr<const StreetDressing> MakeStreetDressing(const LevelLayout& layout, const StreetSurfaces& surfaces);
// The kept dressing of the layout, or null when this process has not made it yet.
std::shared_ptr<const StreetDressing> KeptStreetDressing(const LevelLayout& layout, const StreetSurfaces& surfaces);
// Lets go of every dressing kept: each layout's next dressing is made again.
void ForgetStreetDressings();

// The dressing as children of `props` ("Props", casting shadows) and of `ground` ("Ground").
void PlaceStreetDressing(const StreetDressing& dressing, GameObject& props, GameObject& ground);

// The dressing under `scenery`, as its children "Props" and "GroundDressing".
void DressStreets(GameObject& scenery, const LevelLayout& layout, const StreetSurfaces& surfaces);

}  // namespace level_look
}  // namespace sl
