#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Colliders.h"
#include "platform/Math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace sl {

// The walkable floor of a level, built from its solid boxes: where a soldier (or the bot)
// of the agent's size can stand, and the ways between two places.
// The build's baked floors, a file in the assets made by bench/BakeFloors.cpp.
inline constexpr const char* kBakedFloorsPath = "level/floors.nav";

class NavMesh {
public:
    static constexpr float kAgentRadius = 0.6f;
    static constexpr float kAgentHeight = 1.8f;
    static constexpr float kAgentClimb = 0.4f;

    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces what was built; false (and nothing walkable) when the boxes give no floor.
    bool Build(const std::vector<Bounds>& solids);
    bool Valid() const { return query_ != nullptr; }

    // The nearest walkable point within a few units, if any.
    std::optional<Vec3> Nearest(Vec3 point) const;
    // The corners of the way from one place to another, ending at (or nearest to) `to`;
    // empty when either end is off the floor.
    std::vector<Vec3> FindPath(Vec3 from, Vec3 to) const;

    dtNavMesh* Mesh() const { return mesh_; }

    // The floors built so far in this process (the last few layouts), as a file for the
    // build's assets; and such a file's floors taken in, so that a layout's first build
    // finds its floor made. A file from other build settings, or a damaged one, gives
    // nothing: those floors are built as they are needed. Returns the floors taken.
    static std::vector<unsigned char> BakeFloors();
    static int TakeBakedFloors(std::string_view file);
    // Lets go of every floor kept: each layout's next build makes its floor again.
    static void ForgetFloors();
    dtNavMeshQuery* Query() const { return query_; }

private:
    void Free();

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
};

}  // namespace sl
