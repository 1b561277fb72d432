/*
 * Renders the notes of a score into one stereo buffer. Each note is built in mono from sine
 * partials and filtered noise, then shaped, panned and added to the mix. Reverb follows on the
 * finished mix, one channel at a time, then the level is set and the quiet end is cut off. That
 * order matters: the level has to count the echoes, and the cut compares the samples with a fixed
 * threshold.
 */
#include "sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace bake {
namespace {

constexpr double kPi = std::numbers::pi;
// Seconds kept after the last release for the echoes to die away in.
constexpr double kReverbTail = 1.5;
constexpr double kVibratoHertz = 5.2;
constexpr double kBendSeconds = 0.025;
constexpr double kLoudnessWindow = 0.1;
constexpr double kLoudnessDecibels = -17;
constexpr double kPeakDecibels = -3; // Lossy encoding overshoots a little.
constexpr double kSilenceDecibels = -56;
// About 0.7 ms, too short for the steps in a glide to stand out, and it saves an exponential for
// each sample.
constexpr size_t kPitchStep = 32; // Samples between two updates of the pitch.

size_t toSamples(double seconds)
{
    return static_cast<size_t>(seconds * kSampleRate);
}

double fromDecibels(double decibels)
{
    return std::pow(10, decibels / 20);
}

/// Of a phase from 0 to 1.
double sine(double phase)
{
    constexpr size_t kSteps = 16384;
    static const auto table = [] {
        std::array<float, kSteps> values;
        for (size_t i = 0; i < kSteps; ++i)
            values[i] = static_cast<float>(std::sin(2 * kPi * i / kSteps));
        return values;
    }();
    // The remainder wraps the phase, so callers may let it grow past 1, but it must not be
    // negative. A phase of 0.25 reads entry 4096, the top of the wave.
    return table[static_cast<size_t>(phase * kSteps) % kSteps];
}

/// In cycles a sample.
double frequencyAt(const Note& note, double time)
{
    const Instrument& instrument = *note.instrument;
    // The glide reaches its end pitch at the note's length and stays there through the release.
    // The bend dies away within a few hundredths of a second, and the vibrato takes a third of a
    // second to reach full depth.
    const double pitch = std::lerp(note.pitch, note.endPitch, std::min(1.0, time / note.length)) +
                         instrument.bend * std::exp(-time / kBendSeconds) +
                         instrument.vibrato * std::min(1.0, time * 3) * sine(time * kVibratoHertz);
    // Pitch 69 is 440 Hz, or about 0.01 cycles a sample, and 12 more doubles it.
    return 440 * std::exp2((pitch - 69) / 12) / kSampleRate;
}

/// What a level is multiplied by at each sample.
double fadeOf(double decay, double speed)
{
    // At speed 1 the level falls to 1/e, about 0.37, in `decay` seconds; speed 2 takes half as
    // long.
    return decay > 0 ? std::exp(-speed / decay / kSampleRate) : 1;
}

void addPartial(const Note& note, Instrument::Partial partial, const std::vector<double>& frequencies,
                std::vector<double>& wave)
{
    // The limit is 19845 Hz, a little below half the sample rate. The highest moment decides, so a
    // glide that would pass the limit loses the partial for the whole note.
    if (std::ranges::max(frequencies) * partial.ratio > 0.45)
        return; // It would alias.
    // With a damping of 0.5, a partial at ratio 3 fades at speed 2. Those at or below the pitch
    // fade at speed 1.
    const double fade = fadeOf(note.instrument->decay, 1 + note.instrument->damping * std::max(0.0, partial.ratio - 1));
    double phase = 0, level = partial.gain;
    for (size_t i = 0; i < wave.size() && level > 1e-4; ++i) {
        wave[i] += level * sine(phase);
        // Adding up the phase keeps the wave unbroken where the frequency changes from one block
        // to the next.
        phase += frequencies[i / kPitchStep] * partial.ratio;
        level *= fade;
    }
}

/// White noise through a state-variable band-pass filter.
void addNoise(const Note& note, const std::vector<double>& frequencies, std::vector<double>& wave)
{
    // Seeded from the start time, so a score gives the same samples on each run.
    std::minstd_rand random(static_cast<unsigned>(toSamples(note.start)) + 12345);
    const double fade = fadeOf(note.instrument->decay, 1);
    const double damping = 1 / note.instrument->sharpness;
    double low = 0, band = 0, level = note.instrument->noise;
    for (size_t i = 0; i < wave.size(); ++i) {
        // The cap, reached at about 6300 Hz, keeps the filter from blowing up at high pitches.
        const double cutoff = std::min(0.9, 2 * kPi * frequencies[i / kPitchStep]);
        const double white = 2.0 * random() / random.max() - 1;
        low += cutoff * band;
        band += cutoff * (white - low - damping * band);
        wave[i] += level * band * std::sqrt(damping / cutoff); // Evens out the power of low and narrow bands.
        level *= fade;
    }
}

void addNote(const Note& note, Samples& mix)
{
    const Instrument& instrument = *note.instrument;
    std::vector<double> wave(toSamples(note.length + instrument.release));
    std::vector<double> frequencies;
    // The bound is inclusive, so there is an entry for a last, partly filled block, and at least
    // one even when the wave is empty.
    for (size_t i = 0; i <= wave.size(); i += kPitchStep)
        frequencies.push_back(frequencyAt(note, static_cast<double>(i) / kSampleRate));
    for (const Instrument::Partial partial : instrument.partials)
        addPartial(note, partial, frequencies, wave);
    if (instrument.noise > 0)
        addNoise(note, frequencies, wave);

    // Quarter-circle panning keeps the power even: -1 is all left, 1 all right, and 0 gives both
    // sides 0.707.
    const double left = note.gain * std::cos((note.pan + 1) * kPi / 4);
    const double right = note.gain * std::sin((note.pan + 1) * kPi / 4);
    const size_t first = toSamples(note.start);
    for (size_t i = 0; i < wave.size(); ++i) {
        const double rising = std::min(1.0, i / (instrument.attack * kSampleRate));
        // Counted back from the end of the wave, so it starts to fall when the note's length is
        // over. It is squared below: halfway through the release, the level is a quarter.
        const double falling = std::min(1.0, (wave.size() - i) / (instrument.release * kSampleRate));
        const double value = wave[i] * rising * falling * falling;
        mix[first + i].left += static_cast<float>(value * left);
        mix[first + i].right += static_cast<float>(value * right);
    }
}

/// A Schroeder reverberator: damped echoes side by side, smeared by all-pass filters.
void addReverb(Samples& mix, float StereoSample::*channel, double amount, size_t detune)
{
    constexpr double kFeedback = 0.78, kBrightness = 0.55, kSmear = 0.6;
    std::vector<double> wet(mix.size());
    for (const size_t delay : {1327, 1511, 1693, 1871, 2069}) {
        std::vector<double> echo(delay + detune);
        double smoothed = 0;
        for (size_t i = 0; i < mix.size(); ++i) {
            // Holds what was written one delay ago, so it must be read before it is overwritten.
            // The smoothing takes more from the high tones on each pass, and the feedback lowers
            // the rest.
            double& slot = echo[i % echo.size()];
            smoothed += (slot - smoothed) * kBrightness;
            wet[i] += slot / 5;
            slot = mix[i].*channel + smoothed * kFeedback;
        }
    }
    for (const size_t delay : {523, 347, 113}) {
        std::vector<double> echo(delay + detune);
        for (size_t i = 0; i < wet.size(); ++i) {
            double& slot = echo[i % echo.size()];
            // An all-pass step: it spreads the echoes in time but leaves the balance of
            // frequencies as it is.
            const double out = slot - kSmear * wet[i];
            slot = wet[i] + kSmear * out;
            wet[i] = out;
        }
    }
    for (size_t i = 0; i < mix.size(); ++i)
        mix[i].*channel += static_cast<float>(wet[i] * amount);
}

double peakOf(StereoSample sample)
{
    return std::max(std::abs(sample.left), std::abs(sample.right));
}

/// Brings the loudest moment to the common loudness, unless that would push the peak too high.
void setLevel(Samples& mix, double decibels)
{
    const auto power = [&](size_t i) { return (mix[i].left * mix[i].left + mix[i].right * mix[i].right) / 2.0; };
    const size_t window = toSamples(kLoudnessWindow);
    // The tiny starting values keep the divisions below finite for a silent mix.
    double energy = 0, loudest = 1e-9, peak = 1e-9;
    for (size_t i = 0; i < mix.size(); ++i) {
        // A running sum over the last 0.1 seconds: the new sample enters and the one that has left
        // the window is taken off.
        energy += power(i) - (i >= window ? power(i - window) : 0);
        loudest = std::max(loudest, energy);
        peak = std::max(peak, peakOf(mix[i]));
    }
    // The smaller gain wins. With a loudest window at 0.05 and a peak of 0.5, loudness asks for
    // 0.141 / 0.05 = 2.8 but the peak allows 0.708 / 0.5 = 1.4, so the sound ends up quieter than
    // the common loudness.
    const auto gain = static_cast<float>(std::min(
        fromDecibels(kLoudnessDecibels + decibels) / std::sqrt(loudest / window), fromDecibels(kPeakDecibels) / peak));
    for (StereoSample& sample : mix)
        sample = {sample.left * gain, sample.right * gain};
}

} // namespace

Samples synthesise(const Score& score)
{
    double end = 0;
    for (const Note& note : score.notes)
        end = std::max(end, note.start + note.length + note.instrument->release);
    Samples mix(toSamples(end + kReverbTail));
    for (const Note& note : score.notes)
        addNote(note, mix);
    addReverb(mix, &StereoSample::left, score.reverb, 0);
    // Slightly longer delays on the right make the two channels' echoes differ, which gives the
    // reverb width.
    addReverb(mix, &StereoSample::right, score.reverb, 31);
    setLevel(mix, score.level);
    const double silence = fromDecibels(kSilenceDecibels);
    // At least 0.1 seconds are left, so even a silent score gives some samples.
    while (mix.size() > toSamples(kLoudnessWindow) && peakOf(mix.back()) < silence)
        mix.pop_back();
    return mix;
}

} // namespace bake
