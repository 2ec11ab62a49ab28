/*
 * Turns a level's solid boxes into a Detour navigation mesh and answers nearest-point and path
 * questions on it. Build first looks for the layout's tile bytes in a process-wide cache; on a
 * miss, Recast voxelises the boxes, carves out the standable floor and packs it into such bytes,
 * which the cache keeps. The mesh takes over its own copy, and a query object goes on top, without
 * which the lookups give nothing. The cache can be written out as a baked file and filled from
 * one. It has a lock; a NavMesh itself has none.
 */
#include "kit/NavMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace sl {

namespace {

constexpr float kCellSize = 0.5f;
constexpr float kCellHeight = 0.2f;
constexpr float kSlopeDegrees = 45.0f;
constexpr int kVertsPerPoly = 6;
constexpr unsigned short kWalkFlag = 1;
// Half sizes: the search reaches 4 units from the point along each axis, in both directions.
constexpr float kSearchExtents[3] = {4.0f, 4.0f, 4.0f};
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 128;

template <class T, void (*FreeFn)(T*)>
struct Freed {
    void operator()(T* p) const { FreeFn(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freed<rcHeightfield, rcFreeHeightField>>;
using CompactField = std::unique_ptr<rcCompactHeightfield, Freed<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Freed<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freed<rcPolyMesh, rcFreePolyMesh>>;
using DetailMesh = std::unique_ptr<rcPolyMeshDetail, Freed<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Recast wants the agent in whole cells. Height and radius round up and climb rounds down, which
// errs toward less floor: 1.8 / 0.2 gives 9 cells of headroom, 0.4 / 0.2 a climb of 2, and 0.6 /
// 0.5 rounds up to 2 cells, a full unit kept from walls. There must be at least one box, as the
// bounds start from the first; Build turns an empty list away beforehand.
struct Config {
    rcConfig rc{};
    explicit Config(const std::vector<Bounds>& solids)
    {
        rc.cs = kCellSize;
        rc.ch = kCellHeight;
        rc.walkableSlopeAngle = kSlopeDegrees;
        rc.walkableHeight = static_cast<int>(std::ceil(NavMesh::kAgentHeight / kCellHeight));
        rc.walkableClimb = static_cast<int>(std::floor(NavMesh::kAgentClimb / kCellHeight));
        rc.walkableRadius = static_cast<int>(std::ceil(NavMesh::kAgentRadius / kCellSize));
        // In cells, 24 here. The region areas below are in cells too: 64 of them cover 16 square
        // units, and an isolated patch smaller than that is dropped.
        rc.maxEdgeLen = static_cast<int>(12.0f / kCellSize);
        rc.maxSimplificationError = 1.3f;
        rc.minRegionArea = 8 * 8;
        rc.mergeRegionArea = 20 * 20;
        rc.maxVertsPerPoly = kVertsPerPoly;
        rc.detailSampleDist = kCellSize * 6.0f;
        rc.detailSampleMaxError = kCellHeight;
        // Copies three floats starting at x, so y and z must follow it directly in memory.
        rcVcopy(rc.bmin, &solids.front().min.x);
        rcVcopy(rc.bmax, &solids.front().max.x);
        for (const Bounds& b : solids) {
            rcVmin(rc.bmin, &b.min.x);
            rcVmax(rc.bmax, &b.max.x);
        }
        rcCalcGridSize(rc.bmin, rc.bmax, rc.cs, &rc.width, &rc.height);
    }
};

int Cell(float value, float origin, float size, bool up)
{
    const float cells = (value - origin) / size;
    return static_cast<int>(up ? std::ceil(cells) : std::floor(cells));
}

// The boxes are solid, not shells: every column of a box's footprint is filled from its
// bottom to its top, so the floor under a building is closed and only its roof is open.
bool AddSolids(rcContext& ctx, const rcConfig& cfg, const std::vector<Bounds>& solids, rcHeightfield& field)
{
    for (const Bounds& b : solids) {
        const int x0 = std::max(0, Cell(b.min.x, cfg.bmin[0], cfg.cs, false));
        // The grid's size is rounded to the nearest cell while a far edge is rounded up: a level
        // 10.2 units wide has 20 columns, yet its far edge comes out as 21. Without the clamp the
        // loop would write past the last column.
        const int x1 = std::min(cfg.width, Cell(b.max.x, cfg.bmin[0], cfg.cs, true));
        const int z0 = std::max(0, Cell(b.min.z, cfg.bmin[2], cfg.cs, false));
        const int z1 = std::min(cfg.height, Cell(b.max.z, cfg.bmin[2], cfg.cs, true));
        const int bottom = std::max(0, Cell(b.min.y, cfg.bmin[1], cfg.ch, false));
        // A span stores its heights in a few bits, so a top above Recast's limit is cut to it.
        const int top = std::min(RC_SPAN_MAX_HEIGHT, Cell(b.max.y, cfg.bmin[1], cfg.ch, true));
        // Each box top goes in as walkable; BuildPolygons then strikes out those that can't be
        // stood on.
        for (int z = z0; z < z1; ++z)
            for (int x = x0; x < x1; ++x)
                if (!rcAddSpan(&ctx, field, x, z, static_cast<unsigned short>(bottom), static_cast<unsigned short>(top),
                               RC_WALKABLE_AREA, cfg.walkableClimb))
                    return false;
    }
    return true;
}

// Voxelises the boxes and turns the open floor into polygons.
bool BuildPolygons(rcContext& ctx, const rcConfig& cfg, const std::vector<Bounds>& solids, PolyMesh& poly,
                   DetailMesh& detail)
{
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    if (!AddSolids(ctx, cfg, solids, *solid)) return false;
    // The filters work on the solid spans, so they come before the open space is derived from
    // them. They strike out tops beside a drop greater than the climb and tops with too little
    // headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactField compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        return false;
    // Pulls the floor in from its edges by the agent's radius, so that a path can treat the agent
    // as a point. This changes the distances to the edges, so the distance field comes after it,
    // and the regions are grown from that field.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return false;
    if (!rcBuildDistanceField(&ctx, *compact)) return false;
    // The 0 is the border size: the whole level is a single tile, with no neighbours to join.
    if (!rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

    Contours contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return false;
    poly.reset(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) return false;
    detail.reset(rcAllocPolyMeshDetail());
    return detail &&
           rcBuildPolyMeshDetail(&ctx, *poly, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail);
}

// Every load of a level gives the same boxes, and building their floor is most of the load:
// the floors of the last few layouts are kept, as the bytes the navigation mesh is made of.
class FloorCache {
public:
    // Hands out a copy made under the lock, so a later eviction can't take the bytes away. An
    // empty result means not found, so a floor without bytes must not be kept.
    std::vector<unsigned char> Find(const std::vector<Bounds>& solids)
    {
        const std::lock_guard lock(mutex_);
        for (Entry& e : entries_)
            if (Same(e.solids, solids)) {
                // A floor that came from a baked file counts as used from here on, and the next
                // bake writes it again.
                e.used = true;
                return e.data;
            }
        return {};
    }
    // Does not look for an equal entry; the callers do that first. With four kept, the one added
    // longest ago goes, however recently it was found.
    void Keep(const std::vector<Bounds>& solids, const unsigned char* data, int size, bool used = true)
    {
        const std::lock_guard lock(mutex_);
        if (entries_.size() == kKept) entries_.erase(entries_.begin());
        entries_.push_back({solids, std::vector<unsigned char>(data, data + size), used});
    }

    // The floors a build of this process has used: what a bake writes.
    std::vector<std::pair<std::vector<Bounds>, std::vector<unsigned char>>> Used()
    {
        // Copies everything out, so the bake can write at leisure without holding the lock.
        const std::lock_guard lock(mutex_);
        std::vector<std::pair<std::vector<Bounds>, std::vector<unsigned char>>> used;
        for (const Entry& e : entries_)
            if (e.used) used.emplace_back(e.solids, e.data);
        return used;
    }
    bool Holds(const std::vector<Bounds>& solids)
    {
        const std::lock_guard lock(mutex_);
        return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return Same(e.solids, solids); });
    }
    void Forget()
    {
        const std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    static constexpr std::size_t kKept = 4;
    struct Entry {
        std::vector<Bounds> solids;
        std::vector<unsigned char> data;
        bool used = true;  // by a build of this process, not only taken from a baked file
    };
    // Compares raw bytes, so Bounds must have no padding. The same boxes in another order, or 0.0
    // against -0.0, count as another layout.
    static bool Same(const std::vector<Bounds>& a, const std::vector<Bounds>& b)
    {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Bounds)) == 0;
    }
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

FloorCache& Floors()
{
    static FloorCache cache;
    return cache;
}

// A baked file: its mark, what its floors were built with (a change of any makes it stale),
// then each floor as its boxes and its bytes.
constexpr char kBakedMark[8] = {'S', 'L', 'F', 'L', 'O', 'O', 'R', '1'};
std::array<float, 9> BuildSettings()
{
    // Compared with a file's values exactly. Their order and number are part of the file's format,
    // and the size of Bounds is among them because boxes are stored as raw memory.
    return {kCellSize,
            kCellHeight,
            kSlopeDegrees,
            NavMesh::kAgentRadius,
            NavMesh::kAgentHeight,
            NavMesh::kAgentClimb,
            float(kVertsPerPoly),
            float(DT_NAVMESH_VERSION),
            float(sizeof(Bounds))};
}

void Put(std::vector<unsigned char>& out, const void* bytes, std::size_t size)
{
    const auto* b = static_cast<const unsigned char*>(bytes);
    out.insert(out.end(), b, b + size);
}

// Reads `size` bytes at `at`, moving on; false past the end.
bool Take(std::string_view file, std::size_t& at, void* bytes, std::size_t size)
{
    // `at` moves only after a check like this one, so it stays within the file and the subtraction
    // can't wrap round.
    if (file.size() - at < size) return false;
    std::memcpy(bytes, file.data() + at, size);
    at += size;
    return true;
}

// Tile data for the boxes' floor, dtAlloc'ed for the mesh to own; null when they give none.
unsigned char* BuildFloorData(const std::vector<Bounds>& solids, int& size)
{
    const Config config(solids);
    const rcConfig& cfg = config.rc;

    rcContext ctx(false);
    PolyMesh poly;
    DetailMesh detail;
    if (!BuildPolygons(ctx, cfg, solids, poly, detail) || poly->npolys == 0) return nullptr;
    // Detour's default query filter passes only polygons with some flag set, so one left at 0
    // could not be found or crossed.
    for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Unlike the Recast settings, these three are in world units, not cells.
    params.walkableHeight = NavMesh::kAgentHeight;
    params.walkableRadius = NavMesh::kAgentRadius;
    params.walkableClimb = NavMesh::kAgentClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;
    return data;
}

}  // namespace

// The order of the writes is the file format, and TakeBakedFloors must read in the same order.
// With no floors used the file is just its head: 8 bytes of mark, 36 of settings and 4 of count,
// 48 in all.
std::vector<unsigned char> NavMesh::BakeFloors()
{
    std::vector<unsigned char> out;
    Put(out, kBakedMark, sizeof kBakedMark);
    const auto settings = BuildSettings();
    Put(out, settings.data(), sizeof settings);
    const auto floors = Floors().Used();
    const auto count = static_cast<std::uint32_t>(floors.size());
    Put(out, &count, sizeof count);
    for (const auto& [solids, data] : floors) {
        const auto boxes = static_cast<std::uint32_t>(solids.size());
        const auto bytes = static_cast<std::uint32_t>(data.size());
        Put(out, &boxes, sizeof boxes);
        Put(out, solids.data(), solids.size() * sizeof(Bounds));
        Put(out, &bytes, sizeof bytes);
        Put(out, data.data(), data.size());
    }
    return out;
}

void NavMesh::ForgetFloors() { Floors().Forget(); }

// A wrong mark or other settings reject the whole file. Damage further on only ends the loop, and
// the floors read before it stay taken.
int NavMesh::TakeBakedFloors(std::string_view file)
{
    std::size_t at = 0;
    char mark[sizeof kBakedMark];
    std::array<float, 9> settings{};
    std::uint32_t count = 0;
    if (!Take(file, at, mark, sizeof mark) || std::memcmp(mark, kBakedMark, sizeof mark) != 0) return 0;
    if (!Take(file, at, settings.data(), sizeof settings) || settings != BuildSettings()) return 0;
    if (!Take(file, at, &count, sizeof count)) return 0;
    int taken = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t boxes = 0, bytes = 0;
        // Checked by division before the vector is made, so a damaged count can neither ask for a
        // huge allocation nor overflow the multiplication below.
        if (!Take(file, at, &boxes, sizeof boxes) || boxes > (file.size() - at) / sizeof(Bounds)) break;
        std::vector<Bounds> solids(boxes);
        if (!Take(file, at, solids.data(), boxes * sizeof(Bounds)) || !Take(file, at, &bytes, sizeof bytes)) break;
        if (bytes == 0 || bytes > file.size() - at) break;
        // Points into the caller's file; Keep makes its own copy, marked as not yet used.
        const auto* data = reinterpret_cast<const unsigned char*>(file.data() + at);
        at += bytes;
        // Detour checks the tile's own header as the mesh is made; a floor it refuses is built instead.
        if (!Floors().Holds(solids)) Floors().Keep(solids, data, static_cast<int>(bytes), false);
        // Counts each floor read whole, including one the cache already held.
        ++taken;
    }
    return taken;
}

NavMesh::NavMesh() = default;

NavMesh::~NavMesh() { Free(); }

// The query refers to the mesh, so it goes first. Both calls accept null, and clearing the
// pointers makes Valid false and a second call harmless.
void NavMesh::Free()
{
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
}

bool NavMesh::Build(const std::vector<Bounds>& solids)
{
    Free();
    if (solids.empty()) return false;
    unsigned char* data = nullptr;
    int size = 0;
    if (std::vector<unsigned char> kept = Floors().Find(solids); !kept.empty()) {
        size = static_cast<int>(kept.size());
        // The mesh releases its tile with dtFree, so the bytes must come from dtAlloc and can't be
        // the vector's own.
        data = static_cast<unsigned char*>(dtAlloc(kept.size(), DT_ALLOC_PERM));
        if (!data) return false;
        std::memcpy(data, kept.data(), kept.size());
    } else {
        data = BuildFloorData(solids, size);
        if (!data) return false;
        // Kept before the mesh takes the bytes over, because Detour writes its links into the tile
        // as it adds it.
        Floors().Keep(solids, data, size);
    }
    mesh_ = dtAllocNavMesh();
    if (!mesh_ || dtStatusFailed(mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        // With no mesh, nothing has taken the bytes over, so they are freed here.
        if (!mesh_) dtFree(data);
        Free();
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    // 4096 is the most nodes one search may open; a search that runs out gives a partial way.
    if (!query_ || dtStatusFailed(query_->init(mesh_, 4096))) {
        Free();
        return false;
    }
    return true;
}

std::optional<Vec3> NavMesh::Nearest(Vec3 point) const
{
    if (!query_) return std::nullopt;
    const dtQueryFilter filter;
    const float p[3] = {point.x, point.y, point.z};
    float nearest[3];
    dtPolyRef ref = 0;
    // Finding no polygon is still a success to Detour; only the zero reference tells of it.
    if (dtStatusFailed(query_->findNearestPoly(p, kSearchExtents, &filter, &ref, nearest)) || ref == 0)
        return std::nullopt;
    return Vec3{nearest[0], nearest[1], nearest[2]};
}

// Works in two steps: findPath gives the chain of polygons to cross, then findStraightPath pulls a
// line tight through them and gives its corners. The first corner is `from` moved onto the floor,
// not `from` itself.
std::vector<Vec3> NavMesh::FindPath(Vec3 from, Vec3 to) const
{
    if (!query_) return {};
    const dtQueryFilter filter;
    const float start[3] = {from.x, from.y, from.z};
    const float end[3] = {to.x, to.y, to.z};
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    float startPos[3];
    float endPos[3];
    query_->findNearestPoly(start, kSearchExtents, &filter, &startRef, startPos);
    query_->findNearestPoly(end, kSearchExtents, &filter, &endRef, endPos);
    // The statuses above are not read: a failed or empty search leaves the reference at 0.
    if (startRef == 0 || endRef == 0) return {};

    std::array<dtPolyRef, kMaxPathPolys> polys{};
    int polyCount = 0;
    query_->findPath(startRef, endRef, startPos, endPos, &filter, polys.data(), &polyCount, kMaxPathPolys);
    if (polyCount == 0) return {};
    // A partial way ends at the nearest reachable point of its last polygon.
    if (polys[static_cast<std::size_t>(polyCount - 1)] != endRef)
        query_->closestPointOnPoly(polys[static_cast<std::size_t>(polyCount - 1)], end, endPos, nullptr);

    std::array<float, kMaxCorners * 3> corners{};
    int cornerCount = 0;
    // A way with more than 128 corners is cut off there.
    query_->findStraightPath(startPos, endPos, polys.data(), polyCount, corners.data(), nullptr, nullptr, &cornerCount,
                             kMaxCorners);
    std::vector<Vec3> path;
    for (int i = 0; i < cornerCount; ++i) {
        // Corners lie as packed triples: corner 2 is at 6, 7 and 8.
        const float* c = &corners[static_cast<std::size_t>(i) * 3];
        path.push_back({c[0], c[1], c[2]});
    }
    return path;
}

}  // namespace sl
