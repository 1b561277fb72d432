// Turns the text sources in assets/ into the resources that the game loads. See docs/authoring.md.
#include "ContactSheet.h"
#include "Generators.h"
#include "pipeline/Oven.h"

#include <fmt/core.h>

using namespace bake;

namespace {

constexpr std::string_view kUsage = R"(usage: bake [--assets DIR] [--out DIR] [--cache DIR]
       bake sheet NAME OUT.png [--filter A,B] [--zoom N] [--width PIXELS] [--background COLOUR]
       bake list [NAME]
NAME is any part of a sheet's path or of a picture's name.)";

// The command line split into plain words and options, with defaults for options that are not
// given. For example, "sheet town out.png --zoom 2" gives three words and sets --zoom to "2".
struct Arguments {
    std::vector<std::string> words;
    std::map<std::string, std::string> options{{"--assets", BAKE_ASSETS},  {"--out", BAKE_OUT}, {"--cache", BAKE_CACHE},
                                               {"--filter", ""},           {"--zoom", "1"},     {"--width", "1600"},
                                               {"--background", "#7f93b8"}};

    Arguments(int count, char** values)
    {
        for (int i = 1; i < count; ++i) {
            // A known option takes the next argument as its value, whatever that looks like. An
            // unknown option, or a known one in last place, becomes a word and so counts towards
            // the word totals that runCommand checks.
            if (options.contains(values[i]) && i + 1 < count) {
                options[values[i]] = values[i + 1];
                ++i;
            } else {
                words.emplace_back(values[i]);
            }
        }
    }
    // Converted only on request, so a malformed --zoom or --width matters only to the sheet
    // command.
    double number(const std::string& option) const { return toNumber(options.at(option), {option}); }
};

void listPictures(const Plan& plan, const std::string& part)
{
    for (const auto& [name, picture] : plan.pictures())
        if ((name + '\t' + picture.sheet).find(part) != name.npos)
            fmt::print("{}\t{}\t{}\n", name, picture.sheet, picture.where.text());
}

// No words means a full bake. Any exception leaves before the prune at the end, so the cache is
// pruned only after a command that ran through.
void runCommand(const Arguments& arguments, Plan& plan)
{
    const auto& [words, options] = arguments;
    Cache cache(options.at("--cache"));
    Studio studio(plan, cache);
    if (words.empty()) {
        // Prints nothing when no file was written.
        if (const int written = bakeAll(plan, studio, cache, options.at("--out")))
            fmt::print("bake: {} written, {} drawn\n", written, studio.drawnCount());
    } else if (words[0] == "sheet" && words.size() == 3) {
        const ContactSheetOptions page{words[1], options.at("--filter"), arguments.number("--zoom"),
                                       static_cast<int>(arguments.number("--width")), options.at("--background")};
        writeFile(words[2], drawContactSheet(plan, studio, page).toPng());
    } else if (words[0] == "list" && words.size() <= 2) {
        listPictures(plan, words.size() == 2 ? words[1] : "");
    } else {
        throw std::runtime_error(std::string(kUsage));
    }
    cache.prune();
}

} // namespace

// The generators run before the command, because the command works on the pictures in the plan.
// Errors gathered in the plan are all printed and make the exit status a failure, even if output
// was written. Exceptions that reach this level end the run with their message alone.
int main(int count, char** values)
{
    try {
        const Arguments arguments(count, values);
        Plan plan(arguments.options.at("--assets"));
        runGenerators(plan);
        plan.attempt([&] { runCommand(arguments, plan); });
        for (const std::string& error : plan.errors())
            fmt::print(stderr, "{}\n", error);
        return plan.errors().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
