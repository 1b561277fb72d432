/*
 * Reads a script line by line and turns each line into calls on the driver, the save or the scene.
 * run records the place and folder, runCommand looks up the first word in a table and starts the
 * game if need be, and the command's method takes its own arguments from an Arguments cursor.
 * Whatever is left over on the line is an error. An include re-enters run on the same Script, so
 * place, folder and depth are shared by all nesting levels, and a failure gains one "file:line"
 * prefix per level on its way out.
 */
#include "playtest/Script.h"

#include "engine/base/Clock.h"
#include "engine/io/Files.h"
#include "engine/scene/Director.h"
#include "playtest/Driver.h"
#include "playtest/Failure.h"
#include "playtest/Game.h"
#include "playtest/GrownSave.h"
#include "playtest/Inspector.h"
#include "playtest/LayoutPreview.h"
#include "playtest/Monkey.h"
#include "playtest/PoorTown.h"

#include <algorithm>
#include <charconv>
#include <fstream>

namespace playtest {
namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr int kDeepestInclude = 16;

std::string_view trimmed(std::string_view text)
{
    // On a blank line find_first_not_of gives npos, which min turns into the full size; the search
    // below then also gives npos, and npos + 1 wraps to 0, so the result is empty. The "\r" among
    // the blanks lets files with Windows line ends work.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::optional<double> parseNumber(std::string_view word)
{
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be consumed: "12" is a number, but "12x" and an empty word are not.
    return error == std::errc() && end == word.data() + word.size() ? std::optional(value) : std::nullopt;
}

} // namespace

/// What is left of a line. A word that starts with "#" opens a comment, except in a text.
class Script::Arguments {
public:
    // Holds only a view, so the line must outlive it. The text is kept trimmed, here and in
    // word(), so that its first character is always the start of the next word.
    explicit Arguments(std::string_view line) : mRest(trimmed(line)) {}

    bool isEmpty() const { return mRest.empty() || mRest.front() == '#'; }
    bool startsWithNumber() const { return parseNumber(peek()).has_value(); }

    std::string word()
    {
        if (isEmpty())
            throw Failure("an argument is missing");
        const std::string_view next = peek();
        mRest = trimmed(mRest.substr(next.size()));
        return std::string(next);
    }

    double number()
    {
        const std::string next = word();
        if (const auto value = parseNumber(next))
            return *value;
        throw Failure("{} is no number", next);
    }

    // Braces evaluate from left to right, so x is read before y; the arguments of an ordinary
    // function call would have no such order.
    engine::Vec2 point() { return {number(), number()}; }

    /// The rest of the line, in which "\n" is a line break. Quotes around it keep its blanks, or make it empty.
    std::string text()
    {
        // Taking all that remains leaves the cursor empty, which satisfies the check for surplus
        // arguments in runCommand even when the text contains a "#".
        std::string text(std::exchange(mRest, {}));
        // The size test keeps a lone quote mark from counting as both the opening and the closing
        // one.
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
            text = text.substr(1, text.size() - 2);
        for (std::size_t at = 0; (at = text.find("\\n", at)) != text.npos;)
            text.replace(at, 2, "\n");
        return text;
    }

private:
    std::string_view peek() const { return mRest.substr(0, mRest.find_first_of(kBlanks)); }

    std::string_view mRest;
};

void Script::runFile(const std::filesystem::path& file)
{
    std::ifstream lines(file);
    if (!lines)
        throw Failure("cannot read {}", file.string());
    run(lines, file);
}

void Script::run(std::istream& lines, const std::filesystem::path& file)
{
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Kept in a local as well, because an include on this line overwrites mPlace with lines of
        // the other file, while the message below must name this one.
        const std::string place = fmt::format("{}:{}", file.filename().string(), number);
        mPlace = place;
        // Set again for each line, since an included file from another folder leaves its own
        // folder behind.
        mFolder = file.parent_path();
        try {
            runCommand(line);
        } catch (const std::exception& error) {
            // An exception skips the decrement in include. As each level rethrows, the whole
            // nesting is being left, so zero is right and the Script can run again.
            mDepth = 0;
            throw Failure("{}: {}\n  {}", place, trimmed(line), error.what());
        }
    }
}

void Script::runCommand(std::string_view line)
{
    struct Command {
        std::string_view name;
        void (Script::*run)(Arguments&);
        // False for commands that can run before the game starts, so that a script can, for
        // example, put a save in place or move the clock first. An include leaves the decision to
        // the commands inside it.
        bool needsScene = true;
    };
    static constexpr Command kCommands[] = {
        {"tap", &Script::tap},
        {"cell", &Script::cell},
        {"hold", &Script::hold},
        {"drag", &Script::drag},
        {"key", &Script::key},
        {"type", &Script::type},
        {"background", &Script::background},
        {"foreground", &Script::foreground},
        {"wait", &Script::wait},
        {"tree", &Script::tree},
        {"text", &Script::text},
        {"expect", &Script::expect},
        {"shot", &Script::shot},
        {"grow", &Script::grow},
        {"poor", &Script::poor},
        {"monkey", &Script::monkey},
        {"jump", &Script::jump, false},
        {"cat", &Script::cat, false},
        {"put", &Script::put, false},
        {"include", &Script::include, false},
        {"layout", &Script::layout, false},
    };

    Arguments arguments(line);
    if (arguments.isEmpty())
        return;
    const auto command = std::ranges::find(kCommands, arguments.word(), &Command::name);
    if (command == std::end(kCommands))
        throw Failure("there is no such command");
    if (command->needsScene && !engine::Director::instance().runningScene())
        launchGame(mDriver);
    (this->*command->run)(arguments);
    // Checked after the command has run, because only its method knows how many arguments it
    // takes; the command's effect has already happened when this throws.
    if (!arguments.isEmpty())
        throw Failure("there are too many arguments");
}

void Script::tap(Arguments& arguments)
{
    // A first word that parses as a number makes this a tap at a point, so "tap 10 20" never looks
    // for a node called "10".
    if (arguments.startsWithNumber())
        return mDriver.tap(arguments.point());
    const std::string path = arguments.word();
    // "?PATH" is for a notice that may come or not: nothing happens when no such node is shown.
    if (path.starts_with('?') && findAll(path.substr(1)).empty())
        return;
    mDriver.tap(find(path.starts_with('?') ? path.substr(1) : path));
}

void Script::cell(Arguments& arguments)
{
    const engine::Vec2 cell = arguments.point();
    // The casts cut off fractions: 3.7 becomes cell 3.
    mDriver.tap(cellPosition(static_cast<int>(cell.x), static_cast<int>(cell.y)));
}

void Script::hold(Arguments& arguments)
{
    engine::Node& node = find(arguments.word());
    mDriver.tap(node, arguments.number());
}

void Script::drag(Arguments& arguments)
{
    const engine::Vec2 from = arguments.point();
    mDriver.drag(from, arguments.point());
}

void Script::key(Arguments& arguments)
{
    if (arguments.word() != "back")
        throw Failure("the only key is back");
    mDriver.pressBack();
}

void Script::type(Arguments& arguments)
{
    mDriver.type(arguments.text());
}

void Script::background(Arguments&)
{
    mDriver.enterBackground();
}

void Script::foreground(Arguments&)
{
    mDriver.enterForeground();
}

void Script::wait(Arguments& arguments)
{
    mDriver.wait(arguments.number());
}

void Script::jump(Arguments& arguments)
{
    engine::clock::advance(arguments.number());
}

void Script::tree(Arguments& arguments)
{
    printTree(arguments.isEmpty() ? *engine::Director::instance().runningScene() : find(arguments.word()), mOut);
}

void Script::text(Arguments& arguments)
{
    mOut << textOf(find(arguments.word())) << '\n';
}

void Script::expect(Arguments& arguments)
{
    const std::string path = arguments.word();
    if (path.starts_with('!')) {
        if (const auto shown = findAll(path.substr(1)); !shown.empty())
            throw Failure("{} is shown", shown.back()->path());
        return;
    }
    const std::string actual = textOf(find(path));
    // Without a text nothing is compared. A bare "#" after the path opens a comment, so an
    // expected text that starts with one needs quotes; "" in quotes expects an empty text.
    if (!arguments.isEmpty() && actual != arguments.text())
        throw Failure("it says \"{}\"", actual);
}

void Script::shot(Arguments& arguments)
{
    // The name is used as written, not resolved against the script's folder as in put.
    if (const std::string file = arguments.word(); !mDriver.screenshot().savePng(file))
        throw Failure("cannot write {}", file);
}

void Script::grow(Arguments& arguments)
{
    writeGrownSave(static_cast<int>(arguments.number()));
}

void Script::poor(Arguments&)
{
    requireTown();
    makeTownPoor();
}

void Script::monkey(Arguments& arguments)
{
    const int inputs = static_cast<int>(arguments.number());
    const bool aloud = !arguments.isEmpty();
    if (aloud && arguments.word() != "aloud")
        throw Failure("the only option is aloud");
    requireTown();
    try {
        Monkey(mDriver, aloud ? &mOut : nullptr).play(inputs);
    } catch (const Failure&) {
        // The tree shows the screen on which the run failed. The exception then goes on unchanged,
        // so that run can add the place.
        if (aloud)
            printTree(*engine::Director::instance().runningScene(), mOut);
        throw;
    }
}

void Script::cat(Arguments& arguments)
{
    mOut << readSave(arguments.word());
}

void Script::put(Arguments& arguments)
{
    const std::string name = arguments.word();
    // Joining with an absolute path discards mFolder, so the script may also name a file by its
    // full path.
    const std::string file = std::filesystem::absolute(mFolder / arguments.word()).string();
    const auto text = engine::files::read(file);
    if (!text)
        throw Failure("cannot read {}", file);
    writeSave(name, *text);
}

void Script::include(Arguments& arguments)
{
    // Stops scripts that include each other in a circle: 16 nested includes pass and the 17th
    // fails.
    if (++mDepth > kDeepestInclude)
        throw Failure("the scripts include each other");
    runFile(mFolder / arguments.word());
    --mDepth;
}

void Script::layout(Arguments& arguments)
{
    const std::string file = arguments.word();
    // A clip must be followed by the time to wait. In "layout FILE 2" the 2 is taken as the clip,
    // and number() then fails for want of an argument.
    const std::string clip = arguments.isEmpty() ? "" : arguments.word();
    showLayout(mDriver.showEmptyScene(), file, clip);
    if (!clip.empty())
        mDriver.wait(arguments.number());
}

} // namespace playtest
