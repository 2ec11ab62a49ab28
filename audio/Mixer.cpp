#include "audio/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/World.h"

namespace sl {

namespace {

// SDL2_mixer, opened by the thread that opens the device: the first frame never waits for it
// and its decoders' libraries (MIDI, MOD, FLAC, MP3, Opus and theirs) to load.
struct MixerLibrary {
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_SetPostMix) SetPostMix = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_ResumeMusic) ResumeMusic = nullptr;
    decltype(&::Mix_SetPosition) SetPosition = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&::Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_GetChunk) GetChunk = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_LoadMUS_RW) LoadMUS_RW = nullptr;
    bool ready = false;
    std::string problem;  // why it is not ready
};

MixerLibrary OpenMixerLibrary()
{
    MixerLibrary mix;
    // Kept open to the end of the process, as a linked library would be.
    void* library = ::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        mix.problem = std::string("no SDL2_mixer: ") + ::dlerror();
        return mix;
    }
    bool complete = true;
    auto find = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, name));
        if (!function) {
            complete = false;
            mix.problem = std::string("SDL2_mixer has no ") + name;
        }
    };
    find(mix.Init, "Mix_Init");
    find(mix.Quit, "Mix_Quit");
    find(mix.OpenAudioDevice, "Mix_OpenAudioDevice");
    find(mix.AllocateChannels, "Mix_AllocateChannels");
    find(mix.SetPostMix, "Mix_SetPostMix");
    find(mix.HaltChannel, "Mix_HaltChannel");
    find(mix.FreeChunk, "Mix_FreeChunk");
    find(mix.CloseAudio, "Mix_CloseAudio");
    find(mix.Pause, "Mix_Pause");
    find(mix.PauseMusic, "Mix_PauseMusic");
    find(mix.Resume, "Mix_Resume");
    find(mix.ResumeMusic, "Mix_ResumeMusic");
    find(mix.SetPosition, "Mix_SetPosition");
    find(mix.Volume, "Mix_Volume");
    find(mix.VolumeMusic, "Mix_VolumeMusic");
    find(mix.PlayChannel, "Mix_PlayChannel");
    find(mix.PlayingMusic, "Mix_PlayingMusic");
    find(mix.PlayMusic, "Mix_PlayMusic");
    find(mix.FreeMusic, "Mix_FreeMusic");
    find(mix.HaltMusic, "Mix_HaltMusic");
    find(mix.Playing, "Mix_Playing");
    find(mix.GetChunk, "Mix_GetChunk");
    find(mix.LoadWAV_RW, "Mix_LoadWAV_RW");
    find(mix.LoadMUS_RW, "Mix_LoadMUS_RW");
    mix.ready = complete;
    return mix;
}

// Opened once, by whichever thread asks first; every call after that one finds it open.
const MixerLibrary& Sdl()
{
    static const MixerLibrary mix = OpenMixerLibrary();
    return mix;
}

}  // namespace

namespace {

constexpr int kPitchSteps = 20;  // pitch is resampled in steps of 1/20
constexpr int kChannelsOut = 2;
constexpr int kBufferFrames = 1024;
constexpr float kMinPitch = 0.1f, kMaxPitch = 4.0f;

int PitchStep(float pitch)
{
    const float clamped = std::clamp(pitch > 0.0f ? pitch : 1.0f, kMinPitch, kMaxPitch);
    return static_cast<int>(std::lround(clamped * kPitchSteps));
}

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// The chunk played `step / kPitchSteps` times as fast: fewer frames, each read
// between two of the original's. Samples are the device's interleaved floats.
Mix_Chunk* Resampled(const Mix_Chunk& original, int step)
{
    const double speed = static_cast<double>(step) / kPitchSteps;
    const auto* in = reinterpret_cast<const float*>(original.abuf);
    const std::size_t framesIn = original.alen / (sizeof(float) * kChannelsOut);
    const auto framesOut = static_cast<std::size_t>(static_cast<double>(framesIn) / speed);
    if (framesIn < 2 || framesOut == 0) return nullptr;
    const std::size_t bytes = framesOut * kChannelsOut * sizeof(float);
    auto* out = static_cast<float*>(SDL_malloc(bytes));
    if (!out) return nullptr;
    for (std::size_t f = 0; f < framesOut; ++f) {
        const double at = std::min(static_cast<double>(f) * speed, static_cast<double>(framesIn - 1));
        const auto i = static_cast<std::size_t>(at);
        const std::size_t j = std::min(i + 1, framesIn - 1);
        const double t = at - static_cast<double>(i);
        for (int c = 0; c < kChannelsOut; ++c)
            out[f * kChannelsOut + c] =
                static_cast<float>(in[i * kChannelsOut + c] * (1.0 - t) + in[j * kChannelsOut + c] * t);
    }
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!chunk) {
        SDL_free(out);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    chunk->abuf = reinterpret_cast<Uint8*>(out);
    chunk->alen = static_cast<Uint32>(bytes);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

// Runs on the audio thread, after every channel and the music were added up.
void LimitSum(void* limiter, Uint8* stream, int bytes)
{
    const int frames = bytes / static_cast<int>(sizeof(float) * kChannelsOut);
    static_cast<Limiter*>(limiter)->Process(reinterpret_cast<float*>(stream), frames, kChannelsOut);
}

}  // namespace

Mixer::~Mixer()
{
    if (opener_.joinable()) opener_.join();
    open_ = open_ || openerResult_;
    Close();
}

bool Mixer::Open(std::string* error)
{
    if (open_) return true;
    if (opener_.joinable()) {
        openFailed_ = nullptr;  // the caller hears of it
        TakeBackgroundOpening(true);
        if (!open_ && error) *error = openerError_;
        return open_;
    }
    open_ = OpenDevice(error);
    return open_;
}

void Mixer::OpenInBackground(std::function<void(const std::string&)> failed)
{
    if (open_ || opener_.joinable()) return;
    openFailed_ = std::move(failed);
    openerDone_ = false;
    opener_ = std::thread([this] {
        openerResult_ = OpenDevice(&openerError_);
        // SDL keeps its error text per thread; a thread that is not SDL's own must let it go.
        SDL_TLSCleanup();
        openerDone_.store(true, std::memory_order_release);
    });
}

// On the game thread: a finished background opening becomes the mixer's state.
void Mixer::TakeBackgroundOpening(bool wait)
{
    if (!opener_.joinable() || (!wait && !openerDone_.load(std::memory_order_acquire))) return;
    opener_.join();
    open_ = openerResult_;
    if (!open_) {
        if (openFailed_) openFailed_(openerError_);
        openFailed_ = nullptr;
        return;
    }
    if (paused_) {
        Sdl().Pause(-1);
        Sdl().PauseMusic();
    }
}

// Touches nothing of the mixer's own state, so it may run on the opening thread.
bool Mixer::OpenDevice(std::string* error)
{
    if (!Sdl().ready) {
        if (error) *error = Sdl().problem;
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    Sdl().Init(MIX_INIT_OGG);
    // The device's format is fixed (no changes allowed) so resampling for pitch knows its samples.
    // Floats: the channels add up without clipping, and the limiter then keeps the sum in range.
    if (Sdl().OpenAudioDevice(kRate, AUDIO_F32SYS, kChannelsOut, kBufferFrames, nullptr, 0) != 0) {
        if (error) *error = std::string("no audio device: ") + Mix_GetError();
        Sdl().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Sdl().AllocateChannels(kChannels);
    Sdl().SetPostMix(LimitSum, &limiter_);
    return true;
}

void Mixer::Close()
{
    if (!open_) return;
    StopMusic();
    Sdl().HaltChannel(-1);
    voices_.clear();
    for (auto& [key, chunk] : chunks_) Sdl().FreeChunk(chunk);
    chunks_.clear();
    clipsHeld_.clear();
    Sdl().SetPostMix(nullptr, nullptr);
    Sdl().CloseAudio();
    Sdl().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

void Mixer::Pause(bool paused)
{
    if (paused == paused_) return;
    paused_ = paused;
    if (!open_) return;  // an opening device starts paused
    if (paused) {
        Sdl().Pause(-1);
        Sdl().PauseMusic();
    } else {
        Sdl().Resume(-1);
        Sdl().ResumeMusic();
    }
}

EarPlacement PlaceForEar(Vec3 listener, Vec3 forward, Vec3 right, Vec3 source)
{
    const Vec3 to = source - listener;
    const float ahead = to.Dot(forward);
    const float aside = to.Dot(right);
    EarPlacement placed;
    // Straight above or below the ear has no side: heard from the front.
    if (std::fabs(ahead) > 1e-4f || std::fabs(aside) > 1e-4f) {
        const int degrees = static_cast<int>(std::lround(std::atan2(aside, ahead) * 180.0f / 3.14159265f));
        placed.bearing = (degrees + 360) % 360;
    }
    const float share = std::clamp(to.Length() / kHearingRange, 0.0f, 1.0f);
    placed.distance = static_cast<int>(std::lround(share * 255.0f));
    return placed;
}

void Mixer::FindEar(const World& world)
{
    ear_ = {};
    world.ForEachActive([this](GameObject& object) {
        if (ear_.present) return;
        const auto* camera = object.GetComponent<Camera>();
        if (!camera || !camera->IsLive()) return;
        ear_ = {true, object.Position(), object.Forward(), object.transform.Right()};
    });
}

void Mixer::PlaceOnChannel(int channel, const SoundSource& source) const
{
    if (channel < 0) return;
    // A channel keeps its placement from the last sound it carried: unplaced ones are reset.
    if (!source.spatial || !ear_.present) {
        Sdl().SetPosition(channel, 0, 0);
        return;
    }
    const EarPlacement placed = PlaceForEar(ear_.position, ear_.forward, ear_.right, source.Object().Position());
    Sdl().SetPosition(channel, static_cast<Sint16>(placed.bearing), static_cast<Uint8>(placed.distance));
}

void Mixer::Sync(const World& world)
{
    TakeBackgroundOpening(false);
    if (!open_) return;
    FindEar(world);
    for (auto& [source, voice] : voices_) voice.seen = false;
    world.ForEachActive([this](GameObject& object) {
        for (auto& component : object.Components())
            if (auto* source = dynamic_cast<SoundSource*>(component.get()); source && source->IsLive())
                SyncSource(*source);
    });
    // Sources gone, switched off or destroyed fall silent.
    if (music_.music) {
        const auto owner = music_.source ? voices_.find(music_.source.Get()) : voices_.end();
        if (owner == voices_.end() || !owner->second.seen) StopMusic();
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.seen && it->second.source) {
            ++it;
            continue;
        }
        StopVoice(it->second);
        it = voices_.erase(it);
    }
}

void Mixer::SyncSource(SoundSource& source)
{
    auto [it, fresh] = voices_.try_emplace(&source);
    Voice& voice = it->second;
    if (fresh || !voice.source) voice = Voice{&source};
    voice.seen = true;

    if (source.isMusic) {
        SyncMusic(voice, source);
    } else if (!source.IsPlaying()) {
        StopVoice(voice);
    } else if (voice.playStarts != source.PlayStarts() || !VoiceSounds(voice)) {
        // A new Play(), or the device lost the channel: (re)start. A clip played
        // once that already ended stays ended until the next Play().
        if (voice.playStarts != source.PlayStarts() || source.loop) StartVoice(voice, source);
    }
    voice.playStarts = source.PlayStarts();
    if (VoiceSounds(voice)) Sdl().Volume(voice.channel, MixVolume(source.volume));
    if (music_.music && music_.source.Get() == &source) Sdl().VolumeMusic(MixVolume(source.volume));

    for (const SoundSource::OneShot& shot : source.RecentOneShots()) {
        if (shot.serial <= voice.oneShotsHeard) continue;
        voice.oneShotsHeard = shot.serial;
        if (paused_) continue;  // what happens in the background is not heard later
        if (Mix_Chunk* chunk = ChunkFor(shot.clip, source.pitch)) {
            const int channel = Sdl().PlayChannel(-1, chunk, 0);
            if (channel >= 0) Sdl().Volume(channel, MixVolume(source.volume));
            PlaceOnChannel(channel, source);
        }
    }
}

void Mixer::SyncMusic(Voice& voice, SoundSource& source)
{
    const bool owner = music_.music && music_.source.Get() == &source;
    if (!source.IsPlaying()) {
        if (owner) StopMusic();
        return;
    }
    // A new Play() takes the stream; a loop that lost it to nothing (the device) takes it back.
    const bool restarted = voice.playStarts != source.PlayStarts();
    if (restarted || (owner && source.loop && !Sdl().PlayingMusic())) StartMusic(source);
}

void Mixer::StartMusic(SoundSource& source)
{
    StopMusic();
    if (paused_ || !source.clip || !source.clip->data || source.clip->data->empty()) return;
    SDL_RWops* bytes = SDL_RWFromConstMem(source.clip->data->data(), static_cast<int>(source.clip->data->size()));
    Mix_Music* music = bytes ? Sdl().LoadMUS_RW(bytes, 1) : nullptr;
    if (!music) return;
    Sdl().VolumeMusic(MixVolume(source.volume));
    if (Sdl().PlayMusic(music, source.loop ? -1 : 1) != 0) {
        Sdl().FreeMusic(music);
        return;
    }
    music_ = MusicStream{&source, source.clip, music};
}

void Mixer::StopMusic()
{
    if (!music_.music) return;
    Sdl().HaltMusic();
    Sdl().FreeMusic(music_.music);
    music_ = MusicStream{};
}

void Mixer::StartVoice(Voice& voice, SoundSource& source)
{
    StopVoice(voice);
    if (paused_) return;
    Mix_Chunk* chunk = ChunkFor(source.clip, source.pitch);
    if (!chunk) return;
    voice.channel = Sdl().PlayChannel(-1, chunk, source.loop ? -1 : 0);
    PlaceOnChannel(voice.channel, source);
    voice.chunk = voice.channel >= 0 ? chunk : nullptr;
}

void Mixer::StopVoice(Voice& voice)
{
    if (VoiceSounds(voice)) Sdl().HaltChannel(voice.channel);
    voice.channel = -1;
    voice.chunk = nullptr;
}

bool Mixer::VoiceSounds(const Voice& voice) const
{
    // A channel that finished may since carry another sound: it is ours only while it plays our chunk.
    return voice.channel >= 0 && Sdl().Playing(voice.channel) && Sdl().GetChunk(voice.channel) == voice.chunk;
}

Mix_Chunk* Mixer::ChunkFor(const SoundClipPtr& clip, float pitch)
{
    if (!clip || !clip->data || clip->data->empty()) return nullptr;
    const ChunkKey key{clip.get(), PitchStep(pitch)};
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;

    Mix_Chunk* chunk = nullptr;
    if (key.second == kPitchSteps) {
        SDL_RWops* bytes = SDL_RWFromConstMem(clip->data->data(), static_cast<int>(clip->data->size()));
        chunk = bytes ? Sdl().LoadWAV_RW(bytes, 1) : nullptr;
    } else if (Mix_Chunk* original = ChunkFor(clip, 1.0f)) {
        chunk = Resampled(*original, key.second);
    }
    // A clip that cannot be decoded is remembered as silent, not retried every frame.
    chunks_[key] = chunk;
    clipsHeld_[key] = clip;
    return chunk;
}

}  // namespace sl
