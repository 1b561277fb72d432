/*
 * Collects the arguments in a store that fmt can read at run time and has fmt do the printf
 * formatting.
 */
#include "core/Format.h"

#include "engine/base/Log.h"

#include <fmt/args.h>
#include <fmt/printf.h>

std::string formatTextWith(std::string_view pattern, std::initializer_list<FormatArg> args)
{
    fmt::dynamic_format_arg_store<fmt::printf_context> store;
    for (const FormatArg& arg : args)
        std::visit([&](auto value) { store.push_back(value); }, arg.value);

    // A pattern that asks for more than it is given, such as "%s %s" with one argument, throws
    // here.
    try {
        return fmt::vsprintf(fmt::string_view(pattern), fmt::printf_args(store));
    } catch (const fmt::format_error& error) {
        engine::warn("formatText > \"{}\" does not match its {} argument(s): {}", pattern, args.size(), error.what());
        return std::string(pattern);
    }
}
