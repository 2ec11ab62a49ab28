/*
 * Checks that loud sound is turned down rather than clipped, once through the whole mixer and once
 * on the limiter alone. The first test plays music, shots and a blast in real time into SDL's disk
 * driver, then reads the written samples back and counts those at full scale. The second feeds the
 * limiter quiet, loud and quiet blocks in turn, using one object because its gain carries over
 * from block to block.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "audio/Limiter.h"
#include "audio/Mixer.h"
#include "engine/Engine.h"
#include "kit/SoundPaths.h"
#include "platform/World.h"
#include "player/WeaponTable.h"
#include "services/FileResources.h"
#include "services/PngCodec.h"
#include "tests/support/TempFolder.h"
#include "platform/FrameRate.h"

namespace sl {
namespace {

using Clock = std::chrono::steady_clock;

// What the device was given, read back from SDL's disk-audio file: the loudest sample as a
// share of full scale, and how many samples stand at full scale (clipped).
struct Heard {
    double loudest = 0.0;
    long clipped = 0;
    long samples = 0;
};

// Reads the raw file as samples of the format the device was opened with. A format other than the
// two below leaves the count at 0, which the caller's check on the number of samples turns into a
// failure.
Heard ReadBack(const std::string& path, Uint16 format)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    Heard heard;
    auto note = [&heard](double share) {
        heard.loudest = std::max(heard.loudest, std::fabs(share));
        heard.clipped += std::fabs(share) >= 1.0 ? 1 : 0;
        ++heard.samples;
    };
    if (format == AUDIO_F32SYS) {
        // The division drops an incomplete last sample. The bytes are copied because a char buffer
        // may not be read directly as floats.
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        for (float s : samples) note(s);
    } else if (format == AUDIO_S16SYS) {
        std::vector<Sint16> samples(bytes.size() / sizeof(Sint16));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(Sint16));
        // Both ends of the range count as full scale. Without this, 32767 / 32768 would come to
        // just under 1.0 and a clipped positive peak would be missed.
        for (Sint16 s : samples) note(s >= 32767 || s <= -32768 ? 1.0 : s / 32768.0);
    }
    return heard;
}

// Two seconds of the MP5 at its cadence with a grenade going off in the middle, over the
// mission's music, everything at full settings ("Sound" 1, "Music" 1 plays at half): the
// mixer's sum goes through its limiter, so nothing the device plays is clipped.
TEST(MixerLimiter, TwoSecondsOfMp5FireAndABlastOverTheMusicClipNoSample)
{
    test::TempFolder dir;
    // SDL takes the driver and the output file from the environment when the device opens, so both
    // are set before the mixer's Open.
    const std::string file = dir.File("heard.raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);

    PngCodec codec;
    std::ostringstream warnings;
    FileResources files(STRIKELINE_ASSETS_DIR, codec, warnings);
    Engine world;
    SoundSource *music = nullptr, *gun = nullptr, *blast = nullptr;
    world.Build([&](World& w) {
        music = &w.CreateRoot("Music").AddComponent<SoundSource>();
        gun = &w.CreateRoot("Shots").AddComponent<SoundSource>();
        blast = &w.CreateRoot("Blast").AddComponent<SoundSource>();
    });
    music->clip = files.LoadSound(sounds::MissionMusic);
    music->isMusic = true;
    music->loop = true;
    music->volume = 0.5f;
    const SoundClipPtr shot = files.LoadSound(sounds::Gunshot(WeaponKind::SubmachineGun));
    const SoundClipPtr boom = files.LoadSound(sounds::Explosion);
    // Checked before anything plays, so a missing asset is reported with the loader's warnings and
    // not as a run that is too quiet.
    ASSERT_TRUE(shot && shot->data && boom && boom->data) << warnings.str();

    Uint16 format = 0;
    {
        // The block ends before the file is read, so the mixer is destroyed first and the device
        // has finished writing.
        Mixer mixer;
        std::string error;
        ASSERT_TRUE(mixer.Open(&error)) << error;
        int rate = 0, channels = 0;
        // Asks for the format the device really has, which may differ from the one requested. It
        // must be asked while the device is open.
        Mix_QuerySpec(&rate, &format, &channels);
        music->Play();
        const float interval = WeaponBallistics(3).fireInterval;
        const Clock::time_point start = Clock::now();
        double nextShot = 0.3;
        bool blown = false;
        // Time comes from the real clock, because the device consumes sound in real time however
        // long a pass takes.
        for (double t = 0.0; t < 2.6; t = std::chrono::duration<double>(Clock::now() - start).count()) {
            // Shots run from 0.3 to 2.3 seconds, and the rest of the loop lets the last ones ring
            // out. Adding the interval to the planned time, not to t, keeps a late pass from
            // slowing the cadence.
            if (t >= nextShot && t < 2.3) {
                gun->PlayOneShot(shot);
                nextShot += interval;
            }
            if (t >= 1.2 && !blown) {
                blast->PlayOneShot(boom);
                blown = true;
            }
            world.Step(kFrameTime);
            // The shots and the blast asked for above reach the mixer's channels here.
            mixer.Sync(world);
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
        }
    }
    const Heard heard = ReadBack(file, format);
    ASSERT_GT(heard.samples, 44100) << "a second and more of sound reached the device";
    // Guards against passing on near silence, in which nothing could clip.
    EXPECT_GT(heard.loudest, 0.3) << "the fight is heard loud";
    EXPECT_EQ(heard.clipped, 0) << "of " << heard.samples << " samples; the loudest at " << heard.loudest;
    std::printf("limiter: loudest sample at %.3f of full scale, %ld of %ld clipped\n", heard.loudest, heard.clipped,
                heard.samples);
}

TEST(Limiter, PassesQuietSoundAsItIsKeepsALoudSumUnderTheCeilingAndComesBack)
{
    // A low rate keeps the counts small: a tenth of a second is 100 frames, or 200 samples in
    // stereo.
    constexpr int kRate = 1000;
    Limiter limiter(kRate);
    std::vector<float> quiet(2 * kRate / 10, 0.5f);  // a tenth of a second, stereo
    // Process works in place, and its count is in frames, not samples.
    limiter.Process(quiet.data(), kRate / 10, 2);
    for (float s : quiet) ASSERT_FLOAT_EQ(s, 0.5f);

    std::vector<float> loud(2 * kRate / 10);
    // Two samples make a frame, so both channels go 2.5, -1.5, 2.5 and so on. The uneven peaks
    // test the ceiling on both signs.
    for (std::size_t i = 0; i < loud.size(); ++i) loud[i] = (i % 4 < 2 ? 2.5f : -1.5f);
    limiter.Process(loud.data(), kRate / 10, 2);
    for (float s : loud) ASSERT_LE(std::fabs(s), Limiter::kCeiling + 1e-6f);
    // One sample within 1% of the ceiling shows that the gain was not cut further than needed.
    EXPECT_GT(*std::max_element(loud.begin(), loud.end()), Limiter::kCeiling * 0.99f) << "turned down, not off";

    std::vector<float> after(2 * kRate, 0.2f);  // a second of quiet again
    limiter.Process(after.data(), kRate, 2);
    // Index 1000 is the left sample of frame 500, half a second in. 0.19 out of 0.2 means that the
    // gain is back to 95%.
    EXPECT_GT(after[2 * kRate / 2], 0.19f) << "the gain is back within half a second";
}

}  // namespace
}  // namespace sl
