/*
 * Each get and set goes straight to the engine's one settings store under the entry's key. No
 * value is held here, which is why the entries can be constants while their settings change.
 * Number and Text hand over their fallback with each read.
 */
#include "core/Settings.h"

#include "engine/io/Settings.h"

namespace settings {

bool Flag::get() const
{
    return engine::Settings::instance().getBool(key);
}

void Flag::set(bool value) const
{
    engine::Settings::instance().setBool(key, value);
}

int Number::get() const
{
    return engine::Settings::instance().getInt(key, fallback);
}

void Number::set(int value) const
{
    engine::Settings::instance().setInt(key, value);
}

std::string Text::get() const
{
    return engine::Settings::instance().getString(key, fallback);
}

void Text::set(std::string_view value) const
{
    engine::Settings::instance().setString(key, value);
}

void flush()
{
    engine::Settings::instance().flush();
}

} // namespace settings
