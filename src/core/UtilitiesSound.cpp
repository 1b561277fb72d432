// cUtilities: sound effects and the music playlist.
#include "core/Constants.h"
#include "core/Utilities.h"
#include "engine/audio/Audio.h"

using engine::Audio;

namespace {

constexpr float kVolumeOn = 1;

std::string audioFile(std::string_view name)
{
    return "audio/" + std::string(name);
}

} // namespace

std::size_t cUtilities::mTrackIndex = 0;

SoundId cUtilities::playSFX(std::string_view name, bool loop)
{
    // While muted no effect is started at all, and the caller gets 0 for a sound.
    return isSFXMuted() ? 0 : Audio::instance().playEffect(audioFile(name), loop);
}

void cUtilities::stopSFX(SoundId sound)
{
    Audio::instance().stopEffect(sound);
}

void cUtilities::stopAllSFX()
{
    Audio::instance().stopAllEffects();
}

bool cUtilities::isSFXMuted()
{
    // Only full volume counts as on: 0.5 is as muted as 0.
    return Audio::instance().effectsVolume() != kVolumeOn;
}

void cUtilities::setSFXVolume(float volume)
{
    Audio::instance().setEffectsVolume(volume);
}

void cUtilities::playBGM(std::string_view name, bool loop)
{
    Audio::instance().playMusic(audioFile(name), loop);
    if (isBGMMuted())
        stopBGM();
}

void cUtilities::playTrack(std::size_t index)
{
    // An index past the end goes back to the first track, which lets nextBGM pass mTrackIndex + 1
    // unchecked. The index moves on even while the music is muted.
    mTrackIndex = index < kMusicPlaylist.size() ? index : 0;
    playBGM(kMusicPlaylist[mTrackIndex], false);
}

void cUtilities::nextBGM()
{
    playTrack(mTrackIndex + 1);
}

void cUtilities::stopBGM()
{
    Audio::instance().stopMusic();
}

void cUtilities::pauseBGM()
{
    Audio::instance().pauseMusic();
}

void cUtilities::resumeBGM()
{
    Audio::instance().resumeMusic();
}

bool cUtilities::isBGMMuted()
{
    return Audio::instance().musicVolume() != kVolumeOn;
}

bool cUtilities::isBGMPlaying()
{
    // Muted music counts as playing, so a caller that starts the next track on false does not run
    // through the playlist in silence.
    return isBGMMuted() || Audio::instance().isMusicPlaying();
}

void cUtilities::setBGMVolume(float volume)
{
    Audio::instance().setMusicVolume(volume);
    // Muting is judged from the volume just set, so this has to come after setMusicVolume.
    if (isBGMMuted())
        pauseBGM();
    else
        resumeBGM();
}
