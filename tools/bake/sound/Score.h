// A sound effect or a track as a list of notes, ready to be synthesised.
#pragma once

#include <memory>
#include <vector>

namespace bake {

/// Times are in seconds.
struct Instrument {
    struct Partial {
        double ratio, gain;
    };

    std::vector<Partial> partials;
    double noise = 0;     ///< Gain of a band of noise around the pitch.
    double sharpness = 1; ///< How narrow that band is.
    double attack = 0;
    double decay = 0; ///< Time to fall to a third; 0 holds the level.
    double release = 0;
    double damping = 0; ///< How much sooner the upper partials die.
    double vibrato = 0; ///< In semitones.
    double bend = 0;    ///< Semitones above its pitch at which a note strikes.
};

struct Note {
    std::shared_ptr<const Instrument> instrument;
    double start, length;
    double pitch, endPitch; ///< MIDI numbers; the note glides from one to the other.
    double gain, pan;
};

struct Score {
    std::vector<Note> notes;
    double reverb = 0;
    double level = 0; ///< In decibels from the common loudness.
};

} // namespace bake
