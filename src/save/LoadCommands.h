// The commands through which a cCommandMap fills the fields of a save text. Each takes one word.
#pragma once

#include "core/CommandMap.h"
#include "core/Parse.h"

#include <type_traits>

namespace Command {

class LoadStringVariable : public cCommandBase {
public:
    explicit LoadStringVariable(std::string& field) : mField(field) {}

    bool Execute(cCommandMap& context) override
    {
        mField = context.ParserPopNext();
        return false;
    }

private:
    std::string& mField;
};

/// Reads at the field's own width, so that times outlive 2038. Anything but a number gives 0.
template <class Integer>
class LoadIntegerVariable : public cCommandBase {
public:
    explicit LoadIntegerVariable(Integer& field) : mField(field) {}

    bool Execute(cCommandMap& context) override
    {
        if constexpr (std::is_same_v<Integer, std::int64_t>)
            mField = toInt64(context.ParserPopNext());
        else
            mField = static_cast<Integer>(toInt(context.ParserPopNext()));
        return false;
    }

private:
    Integer& mField;
};

} // namespace Command
