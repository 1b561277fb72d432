/*
 * Keeps the virtual clock between runs as decimal text in one file of the writable folder, so the
 * writable path must be set before either function is called.
 */
#include "playtest/Home.h"

#include "engine/base/Clock.h"
#include "engine/io/Files.h"

#include <cstdlib>

namespace playtest {
namespace {

std::string clockFile()
{
    return engine::files::writablePath() + "playtest-clock";
}

} // namespace

void storeClock()
{
    engine::files::write(clockFile(), std::to_string(engine::clock::now()));
}

void restoreClock()
{
    const auto stored = engine::files::read(clockFile());
    engine::clock::set(stored ? std::atoll(stored->c_str()) : kDefaultEpoch);
}

} // namespace playtest
