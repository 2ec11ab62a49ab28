#include <gtest/gtest.h>

#include "app/QualityProbe.h"
#include "engine/HeadlessResources.h"
#include "render/ScenePass.h"

namespace sl::test {
namespace {

// The renderer shows a view equal to the last one again from its kept picture, at the cost of
// a copy: a probe whose frames came out alike would time that copy and call any level cheap.
TEST(QualityProbeTest, EveryFrameItTimesIsANewView)
{
    HeadlessResources resources(STRIKELINE_ASSETS_DIR);
    QualityProbe probe(resources);
    const PassSettings settings{16.0f / 9.0f, 4, 720};
    probe.Sway(0);
    SceneView last = CollectScene(probe.Scene(), settings);
    ASSERT_TRUE(last.hasCamera);
    EXPECT_FALSE(last.world.empty());
    for (int frame = 1; frame < 4; ++frame) {
        probe.Sway(frame);
        SceneView view = CollectScene(probe.Scene(), settings);
        EXPECT_FALSE(view == last) << "frame " << frame;
        last = std::move(view);
    }
}

}  // namespace
}  // namespace sl::test
