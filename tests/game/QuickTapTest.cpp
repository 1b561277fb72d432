// Taps one frame apart in the first two seconds after the game comes back: whatever a tap starts, it takes none of the
// pay for the time away. Each tap is played in a process of its own, on a copy of one prepared folder, and must leave
// the very save files that the same tap leaves when it comes after the first tick.
#include "city/GQBuildManager.h"
#include "core/TimeModule.h"
#include "engine/io/Files.h"
#include "host/Services.h"
#include "playtest/Driver.h"
#include "support/TownFixture.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

enum class Comeback {
    Restart,
    /// A restart as the mine's shift ends, just before the first tick.
    RestartAsAShiftEnds,
    Return,
    /// A machine that slept: the clock jumps ahead and no frame ran meanwhile.
    Wake,
};
enum class Action {
    Workplace,
    Boost,
    Calendar,
    /// The mine itself, whose shift ended while the game was away: it starts a new one.
    Mine,
    /// The mine's upgrade, waiting for a yes when the game left: its longer shift takes none of the time away.
    Upgrade,
    /// The mine's only clone checking into the hotel, waiting for a yes: the mine is paid for the time away first.
    Hotel,
    /// The bank's rush, waiting for a yes: the bank doubles the pay of full workplaces only from its completion on.
    RushBank,
};

struct sCase {
    const char* name;
    Comeback comeback;
    Action action;

    friend void PrintTo(const sCase& tried, std::ostream* out) { *out << tried.name; }
};

constexpr int kFps = playtest::Driver::kFramesPerSecond;
constexpr int kFramesTried = 2 * kFps;
/// After the first tick, where every tap has always paid in full.
constexpr int kLateFrame = kFramesTried + kFps / 2;
constexpr int kFramesPlayed = 4 * kFps;
/// The mine's shift ends meanwhile; the financial center's, of an hour, does not.
constexpr Seconds kAway = 1800;
constexpr int kProcessesAtOnce = 2;

// Both folders have the mine 100 s into its shift of 300 s; the other workplaces have ended theirs.
constexpr char kTownHallTown[] = "include steps/grown_town.play\ndrag 150 300 250 300\nwait 1\n"
                                 "include steps/season_page_to_calendar.play\nkey back\nwait 1\n"
                                 "cell 6 0\nwait 100\nbackground";
/// As the town hall's, with the bank hours from its completion.
constexpr char kBankTown[] =
    "include steps/grown_town.play\ndrag 150 300 250 300\nwait 1\ncell 6 0\nwait 99\ndrag 350 300 50 300\nwait 1";
constexpr char kFinancialTown[] = "include steps/grown_town.play\ndrag 150 300 250 300\nwait 1\ncell 6 0\nwait 1\n"
                                  "drag 213 450 213 100\nwait 1\ncell 14 8\nwait 98\nbackground";

struct sAction {
    const char* town;
    /// Done before the game leaves; empty when nothing waits on screen.
    const char* ready;
    const char* tap;
    /// The same from the start screen, where nothing could be made ready.
    const char* tapAfterRestart;
    /// The tap rolls a die, so that the town's later draws depend on when it came: only the coins can be compared.
    bool rollsADie = false;
    /// The tap shifts the town's later draws, but only the draws: the saves are compared without them.
    bool shiftsDraws = false;
};

const sAction& actionOf(Action action)
{
    static const sAction kActions[] = {
        {kTownHallTown, "", "cell 2 0", "cell 2 0"},
        {kFinancialTown, "cell 14 8\nwait 0.5\ntap special_button/button\nwait 0.5", "tap yn_btns/yes",
         "cell 14 8\ntap special_button/button\ntap yn_btns/yes"},
        {kTownHallTown, "tap season_btn\nwait 0.5", "tap collect_btn", "tap season_btn\ntap collect_btn"},
        {kTownHallTown, "", "cell 6 0", "cell 6 0"},
        {kTownHallTown, "cell 6 0\nwait 0.5\ntap page_buttons/l_btn\nwait 0.3\ntap upgrade_button/button\nwait 0.5",
         "tap yn_btns/yes", ""},
        {kTownHallTown,
         "cell 6 0\nwait 0.5\ntap boxes/box_0/button\nwait 0.5\ntap relocate_button\nwait 0.5\ntap job_1/button\n"
         "wait 0.5",
         "tap yn_btns/yes", "", true},
        {kBankTown, "cell 0 4\nwait 0.5\ntap speedup_btn\nwait 0.5", "tap yn_btns/yes",
         "cell 0 4\ntap speedup_btn\ntap yn_btns/yes", false, true},
    };
    return kActions[static_cast<int>(action)];
}

bool isRestart(Comeback comeback)
{
    return comeback == Comeback::Restart || comeback == Comeback::RestartAsAShiftEnds;
}

/// The frames that script lines take: a tap two, a wait its seconds.
int framesOf(const std::string& script)
{
    std::istringstream lines(script);
    int frames = 0;
    for (std::string command; lines >> command;) {
        if (command == "wait") {
            double seconds = 0;
            lines >> seconds;
            frames += static_cast<int>(std::lround(seconds * kFps));
        } else if (command == "tap" || command == "cell") {
            frames += 2;
        }
        lines.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return frames;
}

std::string waitFrames(int frames)
{
    return fmt::format("wait {:.6f}\n", static_cast<double>(frames) / kFps);
}

/// The saves without what the town draws later: the day's picks, the looks of the clones and the trees' rests.
std::string withoutDraws(const std::string& saves)
{
    constexpr std::string_view kDrawn[] = {"DIVINATION_PEEP_ID ", "HOUSES_DECOR_DEALS "};
    constexpr std::size_t kGenderField = 2;
    constexpr std::size_t kTreeRestField = 8;
    const auto blankField = [](std::string& line, std::size_t field) {
        std::size_t at = 0;
        for (std::size_t passed = 0; passed < field && at != std::string::npos; ++passed)
            at = line.find('|', at + 1);
        if (at != std::string::npos)
            line.replace(at + 1, line.find('|', at + 1) - at - 1, "?");
    };
    std::istringstream lines(saves);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (std::ranges::any_of(kDrawn, [&](std::string_view drawn) { return line.starts_with(drawn); }))
            continue;
        if (line.starts_with("Clone_"))
            blankField(line, kGenderField);
        else if (line.starts_with("Tree"))
            blankField(line, kTreeRestField);
        kept += line + "\n";
    }
    return kept;
}

/// What a run left: both save files, deciphered. Nothing when the tap could not be made at that frame.
struct sRun {
    std::optional<std::string> saves;
    std::int64_t coins() const
    {
        const std::size_t at = saves->find("\nCURRENT_COINS ");
        return at == std::string::npos ? -1 : std::stoll(saves->substr(at + 15));
    }
};

class QuickTap : public test::SessionTest, public testing::WithParamInterface<sCase> {
protected:
    /// Plays the town to the moment before the game leaves, and keeps that folder.
    void prepare()
    {
        const sCase& tried = GetParam();
        ASSERT_TRUE(play(actionOf(tried.action).town));
        if (tried.action == Action::RushBank)
            unbuildBank();
        const cBuildingSaveData& mine = *game().getFirstFoundWorkplace("Utopium Mine");
        mAway = tried.comeback == Comeback::RestartAsAShiftEnds
                    ? mine.coinCycleStart + mine.getCurrentWorkingTime() - gameTime() - 1
                    : kAway;
        host::gamesServices().waitUntilIdle();
        playtest::storeClock();
        mBase = fs::path(test::home()) / "prepared";
        fs::create_directory(mBase);
        for (const fs::directory_entry& entry : fs::directory_iterator(test::home()))
            if (entry.path() != mBase)
                fs::copy(entry.path(), mBase / entry.path().filename(), fs::copy_options::recursive);
    }

    /// Puts the town's bank back under construction, to end hours after the game comes back, and leaves the game.
    void unbuildBank()
    {
        constexpr Seconds kLeftAfterComeback = 3 * 3600;
        cBuildingSaveData& bank = *city().getFirstFoundWorkplace("Bank", false);
        for (cTileSaveData* state :
             {game().getBuildManager()->getTileSaveData(bank.getCoord()), static_cast<cTileSaveData*>(&bank)}) {
            state->setTimeCounterType(TimeCounterType::Construction);
            state->setEndTime(gameTime() + kAway + kLeftAfterComeback);
        }
        const cBuildingSaveData& mine = *game().getFirstFoundWorkplace("Utopium Mine");
        ASSERT_EQ(mine.occupants, mine.capacity) << "the bank doubles only what full workplaces earn";
        ASSERT_TRUE(play("background"));
    }

    /// From the prepared folder: the game comes back, and `tapFrame` frames later the action's tap begins.
    std::string scriptFor(std::optional<int> tapFrame) const
    {
        const sCase& tried = GetParam();
        const sAction& action = actionOf(tried.action);
        std::string script;
        switch (tried.comeback) {
        case Comeback::Restart:
        case Comeback::RestartAsAShiftEnds: script = fmt::format("jump {}\nwait 0.6\ntap start_btn\n", mAway); break;
        case Comeback::Return:
            script =
                fmt::format("include steps/continue.play\n{}\nbackground\njump {}\nforeground\n", action.ready, mAway);
            break;
        case Comeback::Wake:
            script = fmt::format("include steps/continue.play\n{}\njump {}\n", action.ready, mAway);
            break;
        }
        if (tapFrame) {
            const std::string tap = isRestart(tried.comeback) ? action.tapAfterRestart : action.tap;
            script +=
                waitFrames(*tapFrame) + "#tap\n" + tap + "\n" + waitFrames(kFramesPlayed - *tapFrame - framesOf(tap));
        } else {
            script += waitFrames(kFramesPlayed);
        }
        // Long enough for every shift that was started, doubled by the boost, to end.
        return script + "jump 36000\nwait 3\nbackground\ncat SaveData\ncat CityLayout\n";
    }

    /// In a process of its own, on a copy of the prepared folder.
    sRun run(const std::string& name, std::optional<int> tapFrame) const
    {
        const std::string folder = test::home() + name;
        fs::copy(mBase, folder, fs::copy_options::recursive);
        const std::string script = scriptFor(tapFrame);
        engine::files::write(folder + ".play", script);
        const auto playtest = fs::read_symlink("/proc/self/exe").replace_filename("playtest");
        const int status =
            std::system(fmt::format("cd '{0}' && '{1}' --home '{2}' - <'{2}.play' >'{2}.out' 2>'{2}.err'",
                                    test::sourcePath("tests/scripts"), playtest.string(), folder)
                            .c_str());
        const std::string out = engine::files::read(folder + ".out").value_or("");
        const std::string errors = engine::files::read(folder + ".err").value_or("");
        fs::remove_all(folder);
        if (status == 0)
            return {out};
        // Only the tap may fail, as it does while the start screen fades.
        const int tapLine = static_cast<int>(std::ranges::count(script.substr(0, script.find("#tap")), '\n')) + 2;
        const std::size_t failed = errors.find("FAILED stdin:");
        const int failedLine = failed == std::string::npos ? 0 : std::atoi(errors.c_str() + failed + 13);
        const int tapLines =
            static_cast<int>(std::ranges::count(std::string_view(actionOf(GetParam().action).tapAfterRestart), '\n'));
        EXPECT_TRUE(tapFrame && failedLine >= tapLine && failedLine <= tapLine + tapLines) << name << ":\n" << errors;
        return {};
    }

    /// One run for each frame, a few at a time.
    std::vector<sRun> runEveryFrame() const
    {
        std::vector<sRun> runs(kFramesTried);
        std::atomic<int> next = 0;
        {
            std::vector<std::jthread> workers;
            for (int worker = 0; worker < kProcessesAtOnce; ++worker)
                workers.emplace_back([&] {
                    for (int frame = next++; frame < kFramesTried; frame = next++)
                        runs[frame] = run(fmt::format("frame{}", frame), frame);
                });
        }
        return runs;
    }

    fs::path mBase;
    Seconds mAway = kAway;
};

TEST_P(QuickTap, NoFrameOfTheFirstTwoSecondsChangesWhatIsPaid)
{
    prepare();
    const sRun untouched = run("untouched", std::nullopt);
    const sRun late = run("late", kLateFrame);
    ASSERT_TRUE(untouched.saves && late.saves);
    const std::vector<sRun> runs = runEveryFrame();

    int tapped = 0;
    int firstTapped = -1;
    int same = 0;
    std::int64_t mostLost = 0;
    std::int64_t mostGained = 0;
    for (int frame = 0; frame < kFramesTried; ++frame) {
        if (!runs[frame].saves)
            continue;
        ++tapped;
        firstTapped = firstTapped < 0 ? frame : firstTapped;
        same += *runs[frame].saves == *late.saves;
        const std::int64_t change = runs[frame].coins() - late.coins();
        mostLost = std::min(mostLost, change);
        mostGained = std::max(mostGained, change);
        if (actionOf(GetParam().action).rollsADie)
            EXPECT_EQ(runs[frame].coins(), late.coins()) << "a tap " << frame << " frames after the game came back";
        else if (actionOf(GetParam().action).shiftsDraws)
            EXPECT_EQ(withoutDraws(*runs[frame].saves), withoutDraws(*late.saves))
                << "a tap " << frame << " frames after the game came back";
        else
            EXPECT_EQ(*runs[frame].saves, *late.saves) << "a tap " << frame << " frames after the game came back";
    }
    std::cout << fmt::format("{}: {} of {} frames tapped (from frame {}), {} left the same files as a tap after the "
                             "first tick; coins {:+} to {:+}; the tap after the first tick earns {:+} over no tap\n",
                             GetParam().name, tapped, kFramesTried, firstTapped, same, mostLost, mostGained,
                             late.coins() - untouched.coins());
    // The restart's frames before the town takes touches are the only ones without a tap.
    EXPECT_GE(tapped, isRestart(GetParam().comeback) ? kFramesTried - kFps - 2 : kFramesTried);
    if (GetParam().action != Action::Workplace && GetParam().action != Action::Boost &&
        GetParam().action != Action::Mine)
        EXPECT_EQ(late.coins(), untouched.coins());
    else
        EXPECT_GT(late.coins(), untouched.coins());
}

constexpr sCase kCases[] = {
    {"RestartWorkplace", Comeback::Restart, Action::Workplace},
    {"RestartBoost", Comeback::Restart, Action::Boost},
    {"RestartCalendar", Comeback::Restart, Action::Calendar},
    // Not the boost: it restarts the mine only once the mine has stopped, which a tap in that second may not see.
    {"RestartAsAShiftEndsWorkplace", Comeback::RestartAsAShiftEnds, Action::Workplace},
    {"RestartAsAShiftEndsCalendar", Comeback::RestartAsAShiftEnds, Action::Calendar},
    {"ReturnWorkplace", Comeback::Return, Action::Workplace},
    {"ReturnBoost", Comeback::Return, Action::Boost},
    {"ReturnCalendar", Comeback::Return, Action::Calendar},
    {"WakeWorkplace", Comeback::Wake, Action::Workplace},
    {"WakeBoost", Comeback::Wake, Action::Boost},
    {"WakeCalendar", Comeback::Wake, Action::Calendar},
    {"RestartMine", Comeback::Restart, Action::Mine},
    {"ReturnMine", Comeback::Return, Action::Mine},
    {"WakeMine", Comeback::Wake, Action::Mine},
    // Not after a restart, where no prompt waits.
    {"ReturnUpgrade", Comeback::Return, Action::Upgrade},
    {"WakeUpgrade", Comeback::Wake, Action::Upgrade},
    {"ReturnHotel", Comeback::Return, Action::Hotel},
    {"WakeHotel", Comeback::Wake, Action::Hotel},
    {"RestartRushBank", Comeback::Restart, Action::RushBank},
    {"ReturnRushBank", Comeback::Return, Action::RushBank},
    {"WakeRushBank", Comeback::Wake, Action::RushBank},
};
INSTANTIATE_TEST_SUITE_P(, QuickTap, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<sCase>& info) { return info.param.name; });

} // namespace
