/*
 * Checks that music and effects report the same state whether or not a sound device could be
 * opened. The fixture opens the one shared Audio object with the driver named by the test
 * parameter and closes it afterwards, so the next test can open another. The second suite runs on
 * the dummy driver alone.
 */
#include "engine/audio/Audio.h"
#include "support/TestEnvironment.h"

#include <gmock/gmock.h>

#include <thread>

using namespace engine;
using namespace std::string_literals;
using namespace testing;

namespace {

/// 256 samples of silence, mono, 8 bits at 8000 Hz.
const std::string kWave = "RIFF\x24\1\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x40\x1f\0\0\1\0\x08\0data\0\1\0\0"s +
                          std::string(256, '\x80');

class AudioTest : public TestWithParam<const char*> {
protected:
    AudioTest()
    {
        test::putResource("quiet.wav", kWave);
        // SDL reads this variable when audio starts, so it has to be set before the device is
        // opened.
        setenv("SDL_AUDIODRIVER", GetParam(), 1);
        audio.openDevice();
    }
    ~AudioTest() override { audio.closeDevice(); }

    Audio& audio = Audio::instance();
};

using AudioDeviceTest = AudioTest;

} // namespace

TEST_P(AudioTest, BehavesTheSameWithAndWithoutADevice)
{
    // The file lasts 256 / 8000 seconds, or 32 ms. Looping keeps it from ending before the checks
    // are done.
    audio.playMusic("quiet.wav", true);
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying());

    audio.setEffectsVolume(0.3f);
    EXPECT_EQ(audio.effectsVolume(), 0.3f);
    const SoundId first = audio.playEffect("quiet.wav");
    // The missing sound is played twice, but only one warning may follow.
    EXPECT_THAT(first, AllOf(Ne(0u), Ne(audio.playEffect("gone.wav")), Ne(audio.playEffect("gone.wav"))));
    EXPECT_THAT(test::warnings(), ElementsAre(HasSubstr("missing sound gone.wav")));
}

INSTANTIATE_TEST_SUITE_P(Drivers, AudioTest, Values("dummy", "none"), [](const auto& info) { return info.param; });

TEST_P(AudioDeviceTest, ATrackThatDoesNotLoopEnds)
{
    audio.playMusic("quiet.wav", false);
    // Playback runs in real time on another thread, so this polls for up to ten seconds and stops
    // early once the track ends.
    for (int waited = 0; waited < 1000 && audio.isMusicPlaying(); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_THAT(test::warnings(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Drivers, AudioDeviceTest, Values("dummy"), [](const auto& info) { return info.param; });
