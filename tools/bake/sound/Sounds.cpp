/*
 * Turns the recipe lines of the .sound files into planned audio files. A first pass over the files
 * collects the instruments, and a second plans the files one by one. Within a file, phrases are
 * written out into words, words become chords timed in steps, and a play line turns those chords
 * into notes in seconds on the score of the sound above it. The score and a hash of what went into
 * it are handed to the plan, with a function that synthesises and encodes the sound when called.
 */
#include "sound/Sounds.h"

#include "core/Plan.h"
#include "sound/Encoder.h"

#include <algorithm>
#include <utility>

namespace bake {
namespace {

using Words = std::vector<std::string>;

constexpr double kEffectTempo = 60; // A beat is a second.
// In seconds, about 44 samples. The synthesiser divides by attack and release, so neither may
// reach zero.
constexpr double kShortestRamp = 0.001;

// A steady note has the same value at both ends.
struct Pitch {
    double from, to;
};

/// Notes that sound together, timed in steps.
struct Chord {
    // Whole steps as read from a line, but fractions of a step once a pattern has divided a chord.
    double start, length;
    // Empty for a rest, which still takes up its time.
    std::vector<Pitch> pitches;
};

constexpr double kSemitonesInOctave = 12;

/// "C4", "F#3", "Bb5" as a MIDI number.
double parsePitch(const std::string& word, const Location& where)
{
    // A letter's index in this string is its distance from C in semitones: C is 0, E is 4, F is 5
    // and B is 11.
    constexpr std::string_view kScale = "C D EF G A B";
    const size_t degree = word.empty() ? kScale.npos : kScale.find(word[0]);
    // A third character other than # or b leaves this at 0, and the length check below then
    // rejects the word.
    const int accidental = word.size() == 3 ? (word[1] == '#') - (word[1] == 'b') : 0;
    // An empty word has no degree, so the test ends before back() is called on it. The octave is a
    // single digit.
    if (degree == kScale.npos || word.size() != (accidental ? 3 : 2) || !std::isdigit(word.back()))
        where.fail("'" + word + "' is neither a note nor a phrase");
    // "A4" gives (4 + 1) * 12 + 9 = 69, the pitch that the synthesiser plays at 440 Hz; "Bb5"
    // gives 72 + 11 - 1 = 82.
    return (word.back() - '0' + 1) * kSemitonesInOctave + degree + accidental;
}

/// One word to a step: "." rests, "-" holds, and `pitchesOf` reads the rest.
std::vector<Chord> readSteps(const Words& words, const std::function<std::vector<Pitch>(const std::string&)>& pitchesOf)
{
    std::vector<Chord> chords;
    double step = 0;
    for (const std::string& word : words) {
        // A hold lengthens whatever came last, even a rest. "C4 - . E4" gives a note of two steps,
        // a rest at step 2 and a note at step 3. With nothing before it to hold, "-" is passed on
        // to `pitchesOf` like any other word.
        if (word == "-" && !chords.empty())
            ++chords.back().length;
        else
            chords.push_back({step, 1, word == "." ? std::vector<Pitch>() : pitchesOf(word)});
        ++step;
    }
    return chords;
}

/// Plays the pattern once over each chord. A number picks a note of it, going on in higher octaves; "*" takes all.
std::vector<Chord> applyPattern(const std::vector<Chord>& chords, const Words& pattern, const Location& where)
{
    std::vector<Chord> result;
    for (const Chord& chord : chords) {
        const auto pick = [&](const std::string& word) {
            // A rest stays a rest under any pattern, and the division by the number of pitches
            // below never sees zero.
            if (word == "*" || chord.pitches.empty())
                return chord.pitches;
            // Numbers count from 1; lower ones are read as 1 and fractions are dropped.
            const auto index = static_cast<size_t>(std::max(1.0, toNumber(word, where))) - 1;
            // Past the chord's last note, the count goes on an octave higher.
            const size_t octave = index / chord.pitches.size();
            // In a chord of three notes, 5 has index 4: octave 1 and the second note, 12 semitones
            // up. Only the start of a glide is used, so picked notes are steady, while "*" keeps
            // glides.
            const double pitch = chord.pitches[index % chord.pitches.size()].from + kSemitonesInOctave * octave;
            return std::vector<Pitch>{{pitch, pitch}};
        };
        // The whole pattern is squeezed or stretched into the chord's own length: eight words over
        // a chord of four steps last half a step each.
        const double unit = chord.length / pattern.size();
        for (const Chord& step : readSteps(pattern, pick))
            result.push_back({chord.start + step.start * unit, step.length * unit, step.pitches});
    }
    return result;
}

Instrument readInstrument(const Line& line)
{
    line.allowOptions({"noise", "sharpness", "attack", "decay", "release", "damping", "vibrato", "bend"});
    // The floor under sharpness limits the damping of the noise filter to about 1.43, which
    // together with the cap on its cutoff keeps that filter stable.
    Instrument instrument{.noise = line.number("noise", 0),
                          .sharpness = std::max(0.7, line.number("sharpness", 1)),
                          .attack = std::max(kShortestRamp, line.number("attack", 0.004)),
                          .decay = line.number("decay", 0),
                          .release = std::max(kShortestRamp, line.number("release", 0.05)),
                          .damping = line.number("damping", 0),
                          .vibrato = line.number("vibrato", 0),
                          .bend = line.number("bend", 0)};
    // The first two words are the keyword and the instrument's name.
    for (size_t i = 2; i < line.words.size(); ++i) {
        const Words partial = split(line.words[i], ':');
        if (partial.size() != 2 || toNumber(partial[0], line.where) <= 0)
            line.where.fail("a partial is written ratio:gain");
        instrument.partials.push_back({toNumber(partial[0], line.where), toNumber(partial[1], line.where)});
    }
    return instrument;
}

// Holds the instruments of all files and the phrases of the file being planned, so files have to
// be planned one after another.
class SoundPlanner {
public:
    explicit SoundPlanner(Plan& plan) : mPlan(plan) {}

    void run()
    {
        // Instruments are shared by all files; phrases belong to the file that has them.
        std::vector<std::vector<Line>> files;
        // This pass has to finish before any file is planned, so that a play line can use an
        // instrument from a file that comes later in the list.
        for (const fs::path& path : listFiles(mPlan.assets() / "sounds", ".sound"))
            for (const Line& line : files.emplace_back(readLines(path)))
                if (line.word(0) == "instrument")
                    addInstrument(line);
        for (const auto& lines : files)
            mPlan.attempt([&] { planFile(lines); });
    }

private:
    struct Sound {
        // Kept for the file's name, the tempo and the place to report errors at.
        Line header;
        Score score;
        // Grows with the header and each play line, so that it covers what the score was made
        // from.
        Hash key;
    };

    void addInstrument(const Line& line)
    {
        if (mInstruments.contains(line.word(1)))
            line.where.fail("the instrument '" + line.word(1) + "' is already defined");
        // Notes share ownership of the instrument, so a score copied into the plan keeps it alive
        // after this planner is gone. The line's text is kept for the keys of the sounds that use
        // it.
        mInstruments[line.word(1)] = {std::make_shared<Instrument>(readInstrument(line)), line.text};
    }

    void planFile(const std::vector<Line>& lines)
    {
        mPhrases.clear();
        std::vector<Sound> sounds;
        for (const Line& line : lines) {
            if (line.word(0) == "phrase") {
                // Read before the entry for the name is made, so a phrase cannot use itself on its
                // first line. Further lines with the same name add to the phrase, and a phrase
                // must stand above the lines that use it.
                const Words words = notesOf(line);
                Words& phrase = mPhrases[line.word(1)];
                phrase.insert(phrase.end(), words.begin(), words.end());
            } else if (line.word(0) == "sound") {
                line.allowOptions({"tempo", "reverb", "level"});
                sounds.push_back({line, {{}, line.number("reverb", 0.2), line.number("level", 0)}});
                sounds.back().key.add(line.text);
            } else if (line.word(0) == "play" && !sounds.empty()) {
                play(line, sounds.back());
            } else if (line.word(0) != "instrument") {
                line.where.fail("expected instrument, phrase, sound or, below a sound, play");
            }
        }
        // Files are added only after the last line is read, when the scores and keys are complete.
        // The function takes copies of the path and the score, as `sounds` ends with this method.
        for (const Sound& sound : sounds) {
            const std::string path = "audio/" + sound.header.word(1);
            mPlan.addSlowFile(path, sound.header.where, sound.key,
                              [path, score = sound.score] { return encodeSound(synthesise(score), path); });
        }
    }

    /// The line's words after the second, with phrases and repeats ("name*4") written out and bar lines checked.
    Words notesOf(const Line& line) const
    {
        Words notes;
        size_t barLength = 0, barStart = 0;
        const auto endBar = [&] {
            // Counts the words written since the last bar line and moves the start of the bar to
            // here.
            const size_t length = notes.size() - std::exchange(barStart, notes.size());
            // The length is 0 until a first bar has set it. Bar lines go between bars: one after
            // the last would close an empty bar and fail.
            if (barLength && length != barLength)
                line.where.fail("the bars differ in length");
            barLength = length;
        };
        for (size_t i = 2; i < line.words.size(); ++i) {
            if (line.words[i] == "|") {
                endBar();
                continue;
            }
            const Words repeat = split(line.words[i], '*');
            // A phrase's name wins over a note spelt the same. Any other word stands for itself,
            // so "C4*2" repeats a note and ".*4" a rest.
            const Words words = mPhrases.contains(repeat[0]) ? mPhrases.at(repeat[0]) : Words{repeat[0]};
            for (double count = repeat.size() > 1 ? toNumber(repeat[1], line.where) : 1; count > 0; --count)
                notes.insert(notes.end(), words.begin(), words.end());
        }
        endBar();
        chordsOf(notes, line.where); // A wrong note is reported where it is written, not where it is played.
        return notes;
    }

    /// "C4+E4" sound together; "C4>C5" glides.
    static std::vector<Chord> chordsOf(const Words& notes, const Location& where)
    {
        return readSteps(notes, [&](const std::string& word) {
            std::vector<Pitch> pitches;
            for (const std::string& note : split(word, '+')) {
                // Without ">" there is one word, which is both front and back, so the pitch stays
                // level.
                const Words ends = split(note, '>');
                pitches.push_back({parsePitch(ends.front(), where), parsePitch(ends.back(), where)});
            }
            return pitches;
        });
    }

    void play(const Line& line, Sound& sound) const
    {
        line.allowOptions({"at", "step", "gain", "pan", "transpose", "pattern"});
        if (!mInstruments.contains(line.word(1)))
            line.where.fail("there is no instrument '" + line.word(1) + "'");
        const auto& [instrument, definition] = mInstruments.at(line.word(1));
        // Seconds in a beat. At tempo 120 that is 0.5, so at=4 starts after 2 seconds and the
        // default step lasts 0.25.
        const double beat = 60 / sound.header.number("tempo", kEffectTempo);
        const double start = line.number("at", 0) * beat, step = line.number("step", 0.5) * beat;
        // Written as a negation so that NaN fails as well. The synthesiser turns the start into a
        // sample index and divides by the length of a note, so the first must not be negative nor
        // the second zero.
        if (!(start >= 0 && step > 0 && beat > 0))
            line.where.fail("times must be positive");

        const Words notes = notesOf(line);
        std::vector<Chord> chords = chordsOf(notes, line.where);
        if (const auto pattern = line.option("pattern"))
            chords = applyPattern(chords, splitWords(*pattern), line.where);
        const double shift = line.number("transpose", 0), gain = line.number("gain", 1), pan = line.number("pan", 0);
        // Both ends are shifted alike, so a glide keeps its interval. Rests have no pitches and
        // add no notes.
        for (const Chord& chord : chords)
            for (const Pitch pitch : chord.pitches)
                sound.score.notes.push_back({instrument, start + chord.start * step, chord.length * step,
                                             pitch.from + shift, pitch.to + shift, gain, pan});

        // The line names its instrument and phrases but does not hold their contents. With the
        // definition and the written-out notes in the key, a change to either changes the key of
        // the sounds that use them.
        sound.key.add(line.text).add(definition);
        for (const std::string& note : notes)
            sound.key.add(note);
    }

    Plan& mPlan;
    std::map<std::string, std::pair<std::shared_ptr<const Instrument>, std::string>> mInstruments;
    // Already written out, so a phrase made of other phrases is a flat list of words here.
    std::map<std::string, Words> mPhrases;
};

} // namespace

void planSounds(Plan& plan)
{
    SoundPlanner(plan).run();
}

} // namespace bake
