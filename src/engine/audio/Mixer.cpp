/*
 * Plays one music track and many overlapping effects through SDL_mixer. Each effect file is
 * decoded on first use and kept until the mixer goes. Each channel remembers the id last started
 * on it, which is how a caller's id finds its sound again.
 */
#include "engine/audio/Mixer.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"

#include <SDL.h>

#include <cmath>

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferFrames = 1024;
constexpr int kForever = -1;
constexpr int kAnyChannel = -1;
constexpr int kEveryChannel = -1;

int level(float volume)
{
    // Scales 0 to 1 onto the library's 0 to 128: 0.7 gives 89.6, rounded to 90.
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<Mixer> Mixer::open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferFrames) != 0) {
        log("playing without sound: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // As many channels as `mChannelIds` has entries, so a channel number is a valid index.
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<Mixer>(new Mixer);
}

Mixer::~Mixer()
{
    // Music and chunks must be freed before the device closes.
    Mix_FreeMusic(mMusic);
    for (const auto& [file, effect] : mEffects)
        Mix_FreeChunk(effect);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Mixer::playMusic(std::string_view file, bool loop)
{
    Mix_FreeMusic(mMusic);
    mMusic = Mix_LoadMUS(files::fullPath(file).c_str());
    // Music counts plays, so once is 1; effects count repeats, so once is 0.
    return mMusic && Mix_PlayMusic(mMusic, loop ? kForever : 1) == 0;
}

void Mixer::stopMusic()
{
    Mix_HaltMusic();
}

void Mixer::pauseMusic(bool paused)
{
    paused ? Mix_PauseMusic() : Mix_ResumeMusic();
}

bool Mixer::hasMusicEnded() const
{
    return !Mix_PlayingMusic();
}

void Mixer::setMusicVolume(float volume)
{
    Mix_VolumeMusic(level(volume));
}

bool Mixer::playEffect(std::string_view file, bool loop, SoundId id)
{
    auto effect = mEffects.find(file);
    if (effect == mEffects.end())
        effect = mEffects.emplace(file, Mix_LoadWAV(files::fullPath(file).c_str())).first;
    // A failed load stays in the map as null, so later calls fail without reading the file again.
    if (!effect->second)
        return false;
    // A negative channel means none was free, which is still success because the file is good.
    if (const int channel = Mix_PlayChannel(kAnyChannel, effect->second, loop ? kForever : 0); channel >= 0)
        mChannelIds[channel] = id;
    return true;
}

void Mixer::stopEffect(SoundId id)
{
    for (int channel = 0; channel < kChannels; ++channel)
        if (mChannelIds[channel] == id)
            Mix_HaltChannel(channel);
}

void Mixer::stopAllEffects()
{
    Mix_HaltChannel(kEveryChannel);
}

void Mixer::pauseEffects(bool paused)
{
    paused ? Mix_Pause(kEveryChannel) : Mix_Resume(kEveryChannel);
}

void Mixer::setEffectsVolume(float volume)
{
    Mix_Volume(kEveryChannel, level(volume));
}

} // namespace engine
