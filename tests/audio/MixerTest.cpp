/*
 * Checks that the mixer makes SDL's channels and music follow the sound sources of a world. A test
 * changes a source, calls Sync, and then asks SDL_mixer itself what is playing, how loud and on
 * which channel. SDL's dummy driver stands in for hardware, and the clips are built in memory,
 * long enough not to end by themselves during a check. Further tests cover opening the device in
 * the background and placing a sound around the listener.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <sstream>

#include "audio/Mixer.h"
#include "engine/Engine.h"
#include "kit/SoundPaths.h"
#include "platform/World.h"
#include "services/FileResources.h"
#include "services/PngCodec.h"
#include "platform/FrameRate.h"

namespace sl {
namespace {

// Writes the lowest byte first, as WAV demands: 8000 is 0x1F40, so with a count of 2 it becomes 40
// 1F.
void PutLittle(std::vector<unsigned char>& bytes, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A quiet mono WAV long enough (10 s) to be still playing whenever a test looks.
SoundClipPtr Clip(const std::string& path)
{
    constexpr std::uint32_t kRate = 8000, kFrames = kRate * 10;
    auto bytes = std::make_shared<std::vector<unsigned char>>();
    for (char c : std::string("RIFF")) bytes->push_back(c);
    // The size counts all that follows this field: 36 bytes of headers and 80000 frames of 2
    // bytes, 160036 in all.
    PutLittle(*bytes, 36 + kFrames * 2, 4);
    for (char c : std::string("WAVEfmt ")) bytes->push_back(c);
    // The format chunk: its size of 16, plain PCM, one channel, the rate, bytes per second, bytes
    // per frame, bits per sample.
    for (auto [value, count] : {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {kRate, 4}, {kRate * 2, 4}, {2u, 2}, {16u, 2}})
        PutLittle(*bytes, value, count);
    for (char c : std::string("data")) bytes->push_back(c);
    PutLittle(*bytes, kFrames * 2, 4);
    // A sawtooth from 0 to 390 that repeats every 40 frames, 200 times a second: quiet against a
    // full scale of 32767, but not silence.
    for (std::uint32_t i = 0; i < kFrames; ++i) PutLittle(*bytes, static_cast<std::uint32_t>((i % 40) * 10), 2);
    return std::make_shared<const SoundClip>(SoundClip{path, path, 10.0f, bytes});
}

// Counts the channels in use, paused ones included. Music is not among them.
int Sounding() { return Mix_Playing(-1); }

// The channel that plays, when exactly one does.
int OnlyChannel()
{
    // -1 means none, -2 more than one. Once at -2 it stays there, and both are negative, so a
    // caller needs just one check for >= 0.
    int found = -1;
    for (int c = 0; c < Mixer::kChannels; ++c)
        if (Mix_Playing(c)) found = found == -1 ? c : -2;
    return found;
}

// A world with one sound source on the "dummy" audio device, which plays without hardware.
struct MixerTest : ::testing::Test {
    Engine world;
    Mixer mixer;
    // The world owns both objects. Building the world anew replaces them, so the pointers must
    // then be set again.
    GameObject* speaker = nullptr;
    SoundSource* source = nullptr;
    SoundClipPtr shot = Clip("Sounds/Shot"), other = Clip("Sounds/Other");

    // The driver is chosen before Open, where SDL looks for it. A failed assertion here keeps the
    // test's body from running with no device.
    void SetUp() override
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        ASSERT_TRUE(mixer.Open(&error)) << error;
        world.Build([this](World& w) {
            speaker = &w.CreateRoot("Speaker");
            source = &speaker->AddComponent<SoundSource>();
        });
    }
};

TEST_F(MixerTest, TwoOneShotsInOneFrameBothSoundAndNeitherTwice)
{
    source->PlayOneShot(shot);
    source->PlayOneShot(other);
    mixer.Sync(world);
    EXPECT_EQ(Sounding(), 2);
    world.Step(kFrameTime);
    // A new frame without a new request must start nothing.
    mixer.Sync(world);
    EXPECT_EQ(Sounding(), 2) << "one-shots already heard are not played again";
    source->PlayOneShot(shot);
    // The first two clips last 10 seconds and still sound, so the new one makes three.
    mixer.Sync(world);
    EXPECT_EQ(Sounding(), 3);
}

TEST_F(MixerTest, APlayedSourceFallsSilentWhenItStopsGoesInactiveOrIsDestroyed)
{
    struct Case {
        const char* how;
        void (*end)(GameObject&, SoundSource&);
    };
    const Case cases[] = {
        {"stopped", [](GameObject&, SoundSource& s) { s.Stop(); }},
        {"switched off", [](GameObject& o, SoundSource&) { o.SetActive(false); }},
        {"destroyed", [](GameObject& o, SoundSource&) { o.Destroy(); }},
    };
    for (const Case& c : cases) {
        // Each case gets a new speaker, since the case before has stopped, switched off or
        // destroyed its own.
        world.Build([this](World& w) {
            speaker = &w.CreateRoot("Speaker");
            source = &speaker->AddComponent<SoundSource>();
        });
        source->clip = shot;
        // A looping sound cannot end by itself, so silence must come from what the case did.
        source->loop = true;
        source->Play();
        mixer.Sync(world);
        ASSERT_EQ(Sounding(), 1) << c.how;
        c.end(*speaker, *source);
        world.Step(kFrameTime);
        mixer.Sync(world);
        EXPECT_EQ(Sounding(), 0) << c.how;
    }
}

TEST_F(MixerTest, PlayAgainRestartsTheSourcesOwnChannel)
{
    source->clip = shot;
    source->Play();
    mixer.Sync(world);
    // The second Sync finds the source already playing and must leave its channel alone.
    mixer.Sync(world);
    EXPECT_EQ(Sounding(), 1);
    source->Play();
    mixer.Sync(world);
    EXPECT_EQ(Sounding(), 1) << "a restart, not a second voice";
}

TEST_F(MixerTest, VolumeAndPitchReachTheChannel)
{
    source->clip = shot;
    source->Play();
    mixer.Sync(world);
    const int channel = OnlyChannel();
    ASSERT_GE(channel, 0);
    // The length in bytes of the sound as converted for the device, kept to compare with the
    // pitched one.
    const Uint32 normalLength = Mix_GetChunk(channel)->alen;

    source->volume = 0.5f;
    mixer.Sync(world);
    // A volume of -1 asks without changing anything. The new volume has reached the running
    // channel without another Play.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);

    source->pitch = 2.0f;
    source->Play();
    mixer.Sync(world);
    // Also proves that the restart left no old voice sounding, since a second channel would give
    // -2.
    const int pitched = OnlyChannel();
    ASSERT_GE(pitched, 0);
    // At pitch 2 the same sound needs half the bytes. The 8 bytes of leeway allow for rounding to
    // whole frames.
    EXPECT_NEAR(Mix_GetChunk(pitched)->alen, normalLength / 2.0, 8.0) << "twice as fast, half as long";
}

TEST_F(MixerTest, MusicStreamsTheShippedOggVorbisAndFollowsItsSource)
{
    PngCodec codec;
    std::ostringstream warnings;
    FileResources files(STRIKELINE_ASSETS_DIR, codec, warnings);
    source->clip = files.LoadSound(sounds::MenuMusic);
    source->isMusic = true;
    source->loop = true;
    source->volume = 0.5f;
    source->Play();
    mixer.Sync(world);
    EXPECT_TRUE(Mix_PlayingMusic()) << warnings.str();
    EXPECT_EQ(Sounding(), 0) << "music takes no sound channel";
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);

    // A change of volume reaches the running stream without a new Play.
    source->volume = 0.25f;
    mixer.Sync(world);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    mixer.Pause(true);
    EXPECT_TRUE(Mix_PausedMusic());
    mixer.Pause(false);

    speaker->SetActive(false);
    mixer.Sync(world);
    EXPECT_FALSE(Mix_PlayingMusic()) << "a scene's music ends with its source";
}

TEST_F(MixerTest, AClipWithoutSoundPlaysNothing)
{
    // A clip can have a name and a length but no bytes, as here, or bytes that are no sound, as
    // below. Neither may take a channel.
    source->clip = std::make_shared<const SoundClip>(SoundClip{"Sounds/Missing", "Missing", 1.0f, nullptr});
    source->Play();
    source->PlayOneShot(source->clip);
    // A hundred bytes of value 7, with no RIFF header to recognise.
    auto junk = std::make_shared<std::vector<unsigned char>>(100, 7);
    source->PlayOneShot(std::make_shared<const SoundClip>(SoundClip{"Sounds/Junk", "Junk", 1.0f, junk}));
    mixer.Sync(world);
    EXPECT_EQ(Sounding(), 0);
}

TEST_F(MixerTest, PauseHoldsWhatPlaysAndWhatHappensMeanwhileIsNotHeardLater)
{
    source->clip = shot;
    source->loop = true;
    source->Play();
    mixer.Sync(world);
    mixer.Pause(true);
    // Asked about -1, SDL returns the number of paused channels, here the one with the loop.
    EXPECT_EQ(Mix_Paused(-1), 1);
    source->PlayOneShot(other);
    // This Sync during the pause uses up the one-shot, so the Sync after it has nothing left to
    // start.
    mixer.Sync(world);
    mixer.Pause(false);
    mixer.Sync(world);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Sounding(), 1) << "the loop plays on; the one-shot of the pause is dropped";
}

// Opened in the background, the mixer is silent until the device is up, then plays what
// its sources already play; without a device it says so once and stays silent.
TEST(MixerInBackground, PlaysOnceOpenAndReportsAMissingDeviceOnce)
{
    struct Case {
        const char* driver;
        bool opens;
    };
    // SDL does not know the second driver, so opening the device must fail.
    for (const Case c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
        ::setenv("SDL_AUDIODRIVER", c.driver, 1);
        Engine world;
        SoundSource* source = nullptr;
        world.Build([&](World& w) { source = &w.CreateRoot("Speaker").AddComponent<SoundSource>(); });
        source->clip = Clip("Sounds/Loop");
        source->loop = true;
        source->Play();
        int failures = 0;
        {
            Mixer mixer;
            mixer.OpenInBackground([&](const std::string&) { ++failures; });
            // The device opens on its own thread: wait for it, however busy the machine.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            // Ends when the device is open or has failed. The deadline keeps a stuck open from
            // hanging the test.
            while (!mixer.IsOpen() && failures == 0 && std::chrono::steady_clock::now() < giveUp) {
                mixer.Sync(world);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            // One more Sync after the wait: it starts the waiting source if the device is up, and
            // would show a second report if it is not.
            mixer.Sync(world);
            EXPECT_EQ(mixer.IsOpen(), c.opens) << c.driver;
            if (c.opens) {
                EXPECT_EQ(Sounding(), 1) << "the source that played before the device was up";
            }
        }
        EXPECT_EQ(failures, c.opens ? 0 : 1) << c.driver;
    }
}

TEST(EarPlacement, ASpatialSoundIsPlacedByBearingAndDistanceFromTheEar)
{
    struct Case {
        const char* where;
        Vec3 source;
        int bearing;
        // Distance grows by about 3.2 a unit: 20 units give 64 and 40 give 128. 200 units would go
        // far past the range, so they stop at 255, the most SDL's one byte can hold. Height counts
        // too, so 40 units overhead give 128.
        int distance;
    };
    // The ear at (1, 0, 1) facing +z, its right +x.
    const Case cases[] = {
        {"at the ear", {1, 0, 1}, 0, 0},
        {"ahead", {1, 0, 41}, 0, 128},
        {"to the right", {21, 0, 1}, 90, 64},
        {"behind", {1, 0, -19}, 180, 64},
        {"to the left, beyond hearing", {-199, 0, 1}, 270, 255},
        {"straight overhead", {1, 40, 1}, 0, 128},
    };
    for (const Case& c : cases) {
        // The arguments are the ear's position, its forward and right directions, and the source.
        // Bearings run clockwise in degrees from straight ahead.
        const EarPlacement placed = PlaceForEar({1, 0, 1}, {0, 0, 1}, {1, 0, 0}, c.source);
        EXPECT_EQ(placed.bearing, c.bearing) << c.where;
        EXPECT_EQ(placed.distance, c.distance) << c.where;
    }
}

}  // namespace
}  // namespace sl
