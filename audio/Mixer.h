#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>

#include "audio/Limiter.h"
#include "platform/Audio.h"
#include "platform/Math.h"
#include "platform/Ref.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace sl {

class World;

// Plays the world's sound sources through SDL2_mixer. The desktop loop opens
// it once, calls Sync(world) once a frame after that frame's simulation steps,
// and Pause(true/false) when the application goes to the background and back:
//
//     Mixer mixer;
//     if (!mixer.Open(&error)) warn(error);   // no device: the game runs silent
//
// or, so that the first frame need not wait for the device (opening one can take a tenth of a
// second where there is no sound card), mixer.OpenInBackground(warn): silent until it is open,
// and warn is called once, from Sync, if it never opens.
//     ... each frame: steps, then mixer.Sync(world), then draw ...
//
// A source that Play()s sounds on a channel of its own (looping or not) and
// stops when the source stops, goes inactive or is destroyed; every one-shot
// gets a channel of its own, so two in one frame both sound. A music source
// plays through the mixer's one music stream instead, decoded as it plays (no
// wait for a whole song at a scene's start); the last one started has it. The
// volume is the source's own, which the game code sets from the "Music" and
// "Sound" settings. The device takes floats: channels and music add up without
// clipping and a limiter on the sum keeps what is played under full scale. A spatial source's one-shots are placed for the ear at the
// first active camera (PlaceForEar); without a camera they sound unplaced. Pitch is applied to sound sources by resampling the clip
// (linear interpolation) in steps of 1/20, so a changed pitch takes effect at
// the next start; music keeps its pitch.
// Where a spatial source sits for the ear at `listener`: the bearing in degrees
// clockwise from straight ahead (0 to 359, on the ground plane), and the distance
// on the mixer's scale, 0 at the ear to 255 at `kHearingRange` and beyond.
struct EarPlacement {
    int bearing = 0;
    int distance = 0;
};
inline constexpr float kHearingRange = 80.0f;
EarPlacement PlaceForEar(Vec3 listener, Vec3 forward, Vec3 right, Vec3 source);

class Mixer {
public:
    static constexpr int kChannels = 32;
    static constexpr int kRate = 44100;

    Mixer() = default;
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens the audio device; false, with the reason in `error`, when there is none.
    bool Open(std::string* error = nullptr);
    // Opens the audio device on a thread of its own; Sync takes it up once it is open, or
    // calls `failed` with the reason once if there is none.
    void OpenInBackground(std::function<void(const std::string&)> failed);
    bool IsOpen() const { return open_; }
    void Sync(const World& world);
    void Pause(bool paused);

private:
    struct Voice {
        Ref<SoundSource> source;
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
        int playStarts = 0;
        int oneShotsHeard = 0;
        bool seen = false;
    };
    using ChunkKey = std::pair<const SoundClip*, int>;
    struct MusicStream {
        Ref<SoundSource> source;
        SoundClipPtr clip;  // the stream reads its bytes while it plays
        Mix_Music* music = nullptr;
    };

    struct Ear {
        bool present = false;
        Vec3 position, forward, right;
    };

    void FindEar(const World& world);
    void PlaceOnChannel(int channel, const SoundSource& source) const;
    void SyncSource(SoundSource& source);
    void SyncMusic(Voice& voice, SoundSource& source);
    void StartMusic(SoundSource& source);
    void StopMusic();
    void StartVoice(Voice& voice, SoundSource& source);
    void StopVoice(Voice& voice);
    bool VoiceSounds(const Voice& voice) const;
    Mix_Chunk* ChunkFor(const SoundClipPtr& clip, float pitch);
    void Close();
    bool OpenDevice(std::string* error);
    void TakeBackgroundOpening(bool wait);

    bool open_ = false;
    std::thread opener_;
    std::atomic<bool> openerDone_ = false;
    bool openerResult_ = false;
    std::string openerError_;
    std::function<void(const std::string&)> openFailed_;
    bool paused_ = false;
    std::unordered_map<const SoundSource*, Voice> voices_;
    std::map<ChunkKey, Mix_Chunk*> chunks_;
    std::map<ChunkKey, SoundClipPtr> clipsHeld_;  // keeps the keys' clips alive
    MusicStream music_;
    Ear ear_;
    Limiter limiter_{kRate};  // the audio thread's, once the device is open
};

}  // namespace sl
