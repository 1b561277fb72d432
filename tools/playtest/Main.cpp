/*
 * Runs one script against the game and reports the outcome as the exit code. The options are read
 * first, then the writable folder, clock, random seed and frame size are set up, and only then
 * does play create the Driver and run the script. Log lines go to the error stream, where warnings
 * are counted and may fail a strict run. Afterwards a temporary folder is removed, while a given
 * one keeps its clock.
 */
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/Files.h"
#include "engine/render/View.h"
#include "host/Services.h"
#include "playtest/Driver.h"
#include "playtest/Failure.h"
#include "playtest/Home.h"
#include "playtest/Script.h"

#include <cstdio>
#include <iostream>
#include <span>

namespace {

using namespace playtest;
namespace files = engine::files;

constexpr const char* kUsage =
    "usage: playtest [--home DIR] [--time EPOCH] [--seed N] [--size WxH] [--strict] SCRIPT|-   (see docs/playtest.md)";
constexpr int kUsageError = 2;

struct Options {
    std::string home;
    std::optional<std::int64_t> time;
    std::uint32_t seed = kDefaultSeed;
    engine::Size size = engine::kDefaultFrameSize;
    bool strict = false;
    std::string script;
};

// Takes a size such as 320x480. A missing or non-positive number throws, which parseOptions turns
// into the usage message.
engine::Size parseSize(const char* text)
{
    int width = 0;
    int height = 0;
    if (std::sscanf(text, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
        throw std::invalid_argument(text);
    return {width, height};
}

// The handler covers the whole body: numbers that cannot be read or are out of range throw kinds
// of logic_error too, so bad input of either sort gives nullopt.
std::optional<Options> parseOptions(std::span<char*> words)
try {
    Options options;
    for (std::size_t i = 1; i < words.size(); ++i) {
        // A lone "-" passes as the script, as it does not start with two dashes. A second script
        // name is refused.
        const std::string_view word = words[i];
        // Moves the loop's own index on, so the value is not read again as an option. An option at
        // the very end has no value and throws.
        const auto value = [&] { return ++i < words.size() ? words[i] : throw std::invalid_argument("no value"); };
        if (word == "--home")
            options.home = value();
        else if (word == "--time")
            options.time = std::stoll(value());
        else if (word == "--seed")
            options.seed = static_cast<std::uint32_t>(std::stoul(value()));
        else if (word == "--size")
            options.size = parseSize(value());
        else if (word == "--strict")
            options.strict = true;
        else if (options.script.empty() && !word.starts_with("--"))
            options.script = word;
        else
            return std::nullopt;
    }
    return options.script.empty() ? std::nullopt : std::optional(options);
} catch (const std::logic_error&) {
    return std::nullopt;
}

bool play(const Options& options)
{
    Driver driver;
    Script script(driver, std::cout);
    int warnings = 0;
    // The sink refers to locals of this function, so it must be taken out before they go.
    engine::setLogSink([&](std::string_view line) {
        // Only the main thread warns, and only it may ask for the place.
        if (line.starts_with(engine::kWarningPrefix)) {
            ++warnings;
            std::cerr << script.place() << ": ";
        }
        std::cerr << line << '\n';
    });

    bool succeeded = true;
    try {
        options.script == "-" ? script.run(std::cin, "stdin") : script.runFile(options.script);
    } catch (const Failure& failure) {
        std::cerr << "FAILED " << failure.what() << '\n';
        succeeded = false;
    }
    // The sink is still in place here, so lines logged during the wait are printed and warnings
    // counted.
    host::gamesServices().waitUntilIdle();
    engine::setLogSink({});
    if (warnings > 0)
        std::cerr << (options.strict ? "FAILED " : "") << "with " << warnings << " warning(s)\n";
    return succeeded && !(options.strict && warnings > 0);
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> options = parseOptions({argv, argv + argc});
    if (!options) {
        std::cerr << kUsage << '\n';
        return kUsageError;
    }

    const bool isTemporary = options->home.empty();
    const auto home = isTemporary ? files::makeTemporaryDirectory("kelvara-playtest") : options->home;
    if (!home || !files::createDirectory(*home)) {
        std::cerr << "cannot create the writable folder\n";
        return EXIT_FAILURE;
    }
    // The path comes first, because restoreClock reads its file from there. A time given on the
    // command line wins over the stored one.
    files::setWritablePath(*home);
    options->time ? engine::clock::set(*options->time) : restoreClock();
    engine::seedRandom(options->seed);
    engine::View::instance().setFrameSize(options->size);

    const bool succeeded = play(*options);
    // The Driver was local to play and is gone by now, so the folder is removed after the game's
    // run has ended.
    if (isTemporary)
        files::removeDirectory(*home);
    else
        storeClock();
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}
