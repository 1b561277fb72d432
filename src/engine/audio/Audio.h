// Background music and sound effects. Without a device everything behaves the same, silently. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Mixer;

/// Never 0.
using SoundId = std::uint32_t;

class Audio {
public:
    static Audio& instance();
    ~Audio();

    void playMusic(std::string_view file, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    /// False while paused, and once a track has ended.
    bool isMusicPlaying() const;

    SoundId playEffect(std::string_view file, bool loop = false);
    void stopEffect(SoundId id);
    void stopAllEffects();

    /// From 0 to 1, read back exactly as set; 1 at start.
    void setMusicVolume(float volume);
    float musicVolume() const { return mMusicVolume; }
    void setEffectsVolume(float volume);
    float effectsVolume() const { return mEffectsVolume; }

    /// The files last asked for, oldest first, and the current or last track.
    const std::vector<std::string>& playedEffects() const { return mPlayedEffects; }
    void clearPlayedEffects() { mPlayedEffects.clear(); }
    const std::string& musicFile() const { return mMusicFile; }

    // For the host.
    void openDevice();
    void closeDevice();
    /// Silences everything while the application is in the background.
    void setSuspended(bool suspended);

private:
    enum class MusicState { Stopped, Playing, Paused };

    Audio();
    void applyMusicPause();

    std::unique_ptr<Mixer> mMixer;
    MusicState mMusicState = MusicState::Stopped;
    std::string mMusicFile;
    std::vector<std::string> mPlayedEffects;
    SoundId mLastId = 0;
    float mMusicVolume = 1;
    float mEffectsVolume = 1;
    bool mSuspended = false;
};

} // namespace engine
