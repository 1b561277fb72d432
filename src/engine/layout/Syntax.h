// The words of the layout format: indented lines, sums, colours and typed values. Faults throw SyntaxError.
#pragma once

#include "engine/layout/Document.h"

namespace engine::syntax {

/// A reason without a place; the parser adds file and line.
struct SyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Line {
    std::string place; ///< "file:line"
    std::vector<std::string> words;
    std::vector<Line> children;
};

using Variables = std::map<std::string, std::string, std::less<>>;

enum class ValueType { Flag, Number, Pair, Sides, Color, NumberAndColor, PairAndColor, Text };

/// Throws LayoutError for an unclosed quote.
std::vector<Line> readLines(std::string_view text, std::string_view file);

/// Replaces `$name` and `${sum}`.
std::string substitute(std::string_view word, const Variables& variables);

Length evaluate(std::string_view sum);
LayoutValue parseValue(std::string_view text, ValueType type);
std::vector<std::string_view> split(std::string_view text, char separator);

} // namespace engine::syntax
