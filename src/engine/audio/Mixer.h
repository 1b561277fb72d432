// The audio device: decodes files and mixes them. `Audio` keeps the state that the game sees.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/base/StringMap.h"

#include <SDL_mixer.h>

#include <array>

namespace engine {

class Mixer {
public:
    /// Null when there is no device.
    static std::unique_ptr<Mixer> open();
    ~Mixer();

    /// False when the file cannot be decoded.
    bool playMusic(std::string_view file, bool loop);
    void stopMusic();
    void pauseMusic(bool paused);
    bool hasMusicEnded() const;
    void setMusicVolume(float volume);

    /// False when the file cannot be decoded. With every channel busy, the effect is dropped.
    bool playEffect(std::string_view file, bool loop, SoundId id);
    void stopEffect(SoundId id);
    void stopAllEffects();
    void pauseEffects(bool paused);
    void setEffectsVolume(float volume);

private:
    static constexpr int kChannels = 24;

    Mixer() = default;

    Mix_Music* mMusic = nullptr;
    StringMap<Mix_Chunk*> mEffects;
    std::array<SoundId, kChannels> mChannelIds{};
};

} // namespace engine
