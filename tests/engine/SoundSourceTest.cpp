/*
 * Plays one-shot sounds on a source and checks that its recent list has a fixed limit while the
 * serial and play count go on rising.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "platform/Audio.h"
#include "platform/World.h"

namespace sl {
namespace {

TEST(SoundSourceTest, EveryOneShotIsKeptWithItsSerialUpToTheRecentLimit)
{
    Engine world;
    SoundSource* source = nullptr;
    world.Build([&](World& w) { source = &w.CreateRoot("Speaker").AddComponent<SoundSource>(); });
    auto a = world.GetResources().LoadSound("Sounds/A");
    auto b = world.GetResources().LoadSound("Sounds/B");

    source->PlayOneShot(a);
    source->PlayOneShot(b);
    ASSERT_EQ(source->RecentOneShots().size(), 2u) << "two in one frame are both there to be played";
    EXPECT_EQ(source->RecentOneShots()[0].clip, a);
    EXPECT_EQ(source->RecentOneShots()[1].serial, 2);
    EXPECT_EQ(source->LastOneShot(), b);

    // Two sounds have been played already, so the loop starts at 2 and brings the count to exactly
    // total. Serials start at 1, so the newest one equals total though the oldest entries were
    // dropped.
    const int total = static_cast<int>(SoundSource::kRecentOneShots) + 5;
    for (int i = 2; i < total; ++i) source->PlayOneShot(a);
    EXPECT_EQ(source->RecentOneShots().size(), SoundSource::kRecentOneShots) << "a headless run keeps no growing list";
    EXPECT_EQ(source->RecentOneShots().back().serial, total);
    EXPECT_EQ(source->PlayCount(), total);
}

}  // namespace
}  // namespace sl
