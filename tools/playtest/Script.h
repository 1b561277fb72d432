// Runs the commands of a script (docs/playtest.md) on a driver. The game starts at the first command that needs a
// scene, unless one is shown already.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

namespace playtest {

class Driver;

class Script {
public:
    /// `out` gets what `tree`, `text` and `cat` print.
    Script(Driver& driver, std::ostream& out) : mDriver(driver), mOut(out) {}

    /// Both throw a Failure that names the failing line. Files named by `include` and `put` are looked for beside
    /// `file`.
    void run(std::istream& lines, const std::filesystem::path& file);
    void runFile(const std::filesystem::path& file);

    /// "file:line" of the command that is running.
    const std::string& place() const { return mPlace; }

private:
    class Arguments;

    void runCommand(std::string_view line);

    void tap(Arguments& arguments);
    void cell(Arguments& arguments);
    void hold(Arguments& arguments);
    void drag(Arguments& arguments);
    void key(Arguments& arguments);
    void type(Arguments& arguments);
    void background(Arguments& arguments);
    void foreground(Arguments& arguments);
    void wait(Arguments& arguments);
    void jump(Arguments& arguments);
    void tree(Arguments& arguments);
    void text(Arguments& arguments);
    void expect(Arguments& arguments);
    void shot(Arguments& arguments);
    void grow(Arguments& arguments);
    void poor(Arguments& arguments);
    void monkey(Arguments& arguments);
    void cat(Arguments& arguments);
    void put(Arguments& arguments);
    void include(Arguments& arguments);
    void layout(Arguments& arguments);

    Driver& mDriver;
    std::ostream& mOut;
    std::filesystem::path mFolder;
    std::string mPlace;
    int mDepth = 0;
};

} // namespace playtest
