/*
 * Keeps the music state, volumes and play history itself and passes requests on to a `Mixer` when
 * there is one, so they still count without a device. Volumes are stored first, which lets
 * `openDevice` hand them to a new mixer. Whether music is held follows from the music state and
 * the suspended flag together, worked out in one place.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/Mixer.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t kRememberedEffects = 256;

/// Warns, once for each file, about one that is missing or that the device could not decode.
void checkFile(std::string_view file, bool decoded)
{
    static StringSet sChecked;
    if (sChecked.contains(file))
        return;
    // Recorded whatever the outcome, so a good file is not looked up again either.
    sChecked.emplace(file);
    if (!files::exists(file))
        warn("missing sound {}", file);
    else if (!decoded)
        warn("malformed sound {}", file);
}

} // namespace

Audio& Audio::instance()
{
    static Audio sAudio;
    return sAudio;
}

Audio::Audio() = default;
// Defined here because `unique_ptr` needs the complete `Mixer` to delete it.
Audio::~Audio() = default;

void Audio::playMusic(std::string_view file, bool loop)
{
    mMusicFile = file;
    mMusicState = MusicState::Playing;
    // Without a mixer the file counts as decoded, so only a missing one is reported.
    checkFile(file, !mMixer || mMixer->playMusic(file, loop));
    // A track started while suspended must be held at once.
    applyMusicPause();
}

void Audio::stopMusic()
{
    mMusicState = MusicState::Stopped;
    if (mMixer)
        mMixer->stopMusic();
}

void Audio::pauseMusic()
{
    // A stopped track stays stopped, or a later resume would mark it as playing.
    if (mMusicState == MusicState::Playing)
        mMusicState = MusicState::Paused;
    applyMusicPause();
}

void Audio::resumeMusic()
{
    if (mMusicState == MusicState::Paused)
        mMusicState = MusicState::Playing;
    applyMusicPause();
}

void Audio::applyMusicPause()
{
    if (mMixer)
        mMixer->pauseMusic(mSuspended || mMusicState == MusicState::Paused);
}

bool Audio::isMusicPlaying() const
{
    return mMusicState == MusicState::Playing && !(mMixer && mMixer->hasMusicEnded());
}

SoundId Audio::playEffect(std::string_view file, bool loop)
{
    // At 256 entries the oldest makes room for the new one.
    if (mPlayedEffects.size() == kRememberedEffects)
        mPlayedEffects.erase(mPlayedEffects.begin());
    mPlayedEffects.emplace_back(file);
    const SoundId id = ++mLastId;
    checkFile(file, !mMixer || mMixer->playEffect(file, loop, id));
    return id;
}

void Audio::stopEffect(SoundId id)
{
    if (mMixer)
        mMixer->stopEffect(id);
}

void Audio::stopAllEffects()
{
    if (mMixer)
        mMixer->stopAllEffects();
}

void Audio::setMusicVolume(float volume)
{
    mMusicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (mMixer)
        mMixer->setMusicVolume(mMusicVolume);
}

void Audio::setEffectsVolume(float volume)
{
    mEffectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (mMixer)
        mMixer->setEffectsVolume(mEffectsVolume);
}

void Audio::openDevice()
{
    if (!mMixer)
        mMixer = Mixer::open();
    setMusicVolume(mMusicVolume);
    setEffectsVolume(mEffectsVolume);
}

void Audio::closeDevice()
{
    mMixer.reset();
}

void Audio::setSuspended(bool suspended)
{
    mSuspended = suspended;
    applyMusicPause();
    if (mMixer)
        mMixer->pauseEffects(suspended);
}

} // namespace engine
