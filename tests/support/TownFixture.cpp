/*
 * Starts or resumes a town by playing scripts, and plays an earlier session in a child process
 * whose saved files and clock the test then takes over.
 */
#include "support/TownFixture.h"

#include "engine/audio/Audio.h"
#include "host/Services.h"
#include "playtest/Home.h"
#include "town/SplicerSystem.h"

#include <algorithm>

namespace test {

void SessionTest::startTown()
{
    ASSERT_TRUE(play("include steps/new_town.play"));
}

void SessionTest::continueTown()
{
    ASSERT_TRUE(play("include steps/continue.play"));
}

void SessionTest::earlierSession(const std::function<void()>& session)
{
    // The child leaves through `_Exit`, which runs no destructors, so none of them can save on the
    // way out. Its exit status carries a failed expectation to the parent.
    const auto runAndDie = [&] {
        session();
        host::gamesServices().waitUntilIdle();
        playtest::storeClock();
        std::_Exit(HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
    };
    ASSERT_EXIT(runAndDie(), testing::ExitedWithCode(EXIT_SUCCESS), "");
    playtest::restoreClock();
}

void SessionTest::unlockJobs(int count)
{
    cSplicerSystem& splicer = *game().getSplicer();
    for (const cJobStaticData* job : splicer.getNormalJobs()) {
        // Reading the count again for each job stops the unlocking at `count`.
        if (splicer.getNoOfJobsUnlocked() < count)
            splicer.addUnlockedJobID(job->name);
    }
}

int SessionTest::timesPlayed(std::string_view sound)
{
    return static_cast<int>(std::ranges::count_if(engine::Audio::instance().playedEffects(),
                                                  [&](const std::string& file) { return file.ends_with(sound); }));
}

} // namespace test
