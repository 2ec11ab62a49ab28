// Bakes the mission level's navigation floor into a file for the assets, so that the first
// load of the level in a process need not build it:
//     build/bench/strikeline_bake_floors assets/level/floors.nav
// Run it again whenever the level's layout or the floor's build settings change; a stale
// file costs only time (its floor no longer matches and is built as before).
#include <fstream>
#include <iostream>

#include "bench/MissionBenchLevel.h"
#include "kit/NavMesh.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: strikeline_bake_floors FILE\n";
        return 2;
    }
    {
        sl::bench::MissionBenchLevel level(1);
        level.Load(0);
    }
    const std::vector<unsigned char> bytes = sl::NavMesh::BakeFloors();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        std::cerr << "strikeline_bake_floors: cannot write " << argv[1] << "\n";
        return 1;
    }
    std::cout << "baked " << bytes.size() << " bytes into " << argv[1] << "\n";
    return 0;
}
