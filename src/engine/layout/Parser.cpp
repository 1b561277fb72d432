/*
 * Turns the lines of a layout into a LayoutDocument: a tree of node descriptions with its sheets
 * and clips. forEachLine drives the work: it fills in variables, unrolls loops and hands each line
 * to a callback, and readNodes sorts those lines into declarations and nodes and recurses into
 * their children. An included file gets a Parser of its own that shares the reader and the line
 * count, while a used file is read by the same Parser for its declarations. A SyntaxError thrown
 * below gains its place in the first forEachLine it reaches and goes on as a LayoutError.
 */
#include "engine/layout/Grammar.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <span>

namespace engine {
namespace {

using namespace syntax;
using Words = std::span<const std::string>;

// Child lines, loop bodies, template bodies and used or included files all add to this depth, so a
// template or file that calls itself ends in an error and not in a stack overflow.
constexpr int kDeepestNesting = 64;
constexpr int kLongestLoop = 1000;
/// Loops within loops unroll fast: this many lines, includes and loop rounds counted, is as far as any layout goes.
constexpr int kMostLines = 20'000;

template <class... Args>
[[noreturn]] void fail(fmt::format_string<Args...> format, Args&&... args)
{
    throw SyntaxError(fmt::format(format, std::forward<Args>(args)...));
}

// Gives a reference into the table and throws when the word is not there, so callers need no test
// for a missing row.
template <class Row, std::size_t N>
const Row& lookUp(const Row (&table)[N], std::string_view word, std::string_view what)
{
    const Row* row = std::ranges::find(table, word, &Row::word);
    if (row == std::end(table))
        fail("unknown {} \"{}\"", what, word);
    return *row;
}

/// "name=value", or a flag alone.
std::pair<std::string, std::string> assignment(const std::string& word)
{
    // Only the first "=" splits, so a value may hold others: "a=b=c" gives "a" and "b=c".
    const auto equals = word.find('=');
    if (equals == std::string::npos)
        return {word, "yes"};
    return {word.substr(0, equals), word.substr(equals + 1)};
}

// Checks for too few words only; extra ones are left to the caller.
void need(Words words, std::size_t count, std::string_view form)
{
    if (words.size() < count)
        fail("expected \"{}\"", form);
}

/// The list that holds the node at `path`, and the node's place in it.
auto locate(NodeDescription& parent, std::string_view path)
{
    std::vector<NodeDescription>* siblings = nullptr;
    std::vector<NodeDescription>::iterator found;
    // split() gives at least one piece even for an empty path, so both results are set once the
    // loop ends. For "a/b" it finds "a" among the parent's children and then "b" among those of
    // "a"; with equal names the first is taken. The iterator holds only until that list changes.
    for (const std::string_view name : split(path, '/')) {
        siblings = siblings ? &found->children : &parent.children;
        found = std::ranges::find(*siblings, name, &NodeDescription::name);
        if (found == siblings->end())
            fail("there is no node \"{}\" here", path);
    }
    return std::pair(siblings, found);
}

class Parser {
public:
    Parser(const LayoutReader& read, int depth, int& lines) : mRead(read), mDepth(depth), mLines(lines) {}

    LayoutDocument parse(const std::string& name)
    {
        // The document is moved out at the end, so a Parser serves for one call. The top level
        // runs with mGlobals as its scope, which makes a `let` there global.
        mDocument.file = name;
        readNodes(linesOf(name), mGlobals, mDocument.root);
        return std::move(mDocument);
    }

private:
    // The defaults had their variables filled in when the template was declared; the body is kept
    // raw and filled in at each expansion.
    struct Template {
        Variables defaults;
        std::vector<Line> body;
    };

    std::vector<Line> linesOf(const std::string& name) const
    {
        const auto text = mRead(name);
        if (!text)
            fail("the layout \"{}\" is missing", name);
        return readLines(*text, name + ".layout");
    }

    /// Hands each line's words to `read` with the variables filled in, unrolls loops, and gives faults their place.
    void forEachLine(const std::vector<Line>& lines, Variables& variables,
                     const std::function<void(Words, const Line&, Variables&)>& read)
    {
        for (const Line& line : lines) {
            try {
                // The depth stays raised while `read` or a loop works through what lies below this
                // line.
                if (++mDepth > kDeepestNesting)
                    fail("nested too deeply");
                if (++mLines > kMostLines)
                    fail("the layout unrolls into too many lines");
                std::vector<std::string> words;
                // The words of a `let` stay raw because readDeclaration fills them in one at a
                // time, so "let a=2 b=$a" can use `a` at once.
                for (const std::string& word : line.words)
                    words.push_back(line.words[0] == "let" ? word : substitute(word, variables));
                // Each round has its own copy of the variables, so a `let` in a loop body ends
                // with its round. Other child lines share the scope of the line above them, and a
                // `let` there stays in force afterwards.
                if (words[0] != "for")
                    read(words, line, variables);
                else
                    for (Variables& round : rounds(words, variables))
                        forEachLine(line.children, round, read);
                --mDepth;
            } catch (const SyntaxError& error) {
                throw LayoutError(fmt::format("{}: {}", line.place, error.what()));
            }
        }
    }

    static std::vector<Variables> rounds(Words words, const Variables& variables)
    {
        const auto dots = words.size() == 3 ? words[2].find("..") : std::string::npos;
        if (dots == std::string::npos)
            fail("expected \"for NAME FIRST..LAST\"");
        const float first = evaluate(words[2].substr(0, dots)).points;
        const float last = evaluate(words[2].substr(dots + 2)).points;
        // This bounds the difference, not the count: 0..1000 passes and gives 1001 rounds.
        if (last - first > kLongestLoop)
            fail("the loop is too long");
        std::vector<Variables> result;
        // Both ends are included: 1..3 gives 1, 2 and 3, and 0.5..2 gives 0.5 and 1.5. A last
        // value below the first gives no rounds. Each value is worked out from the step, so
        // rounding errors do not add up.
        for (int step = 0; static_cast<float>(step) <= last - first; ++step)
            result.emplace_back(variables)[words[1]] = fmt::format("{}", first + static_cast<float>(step));
        return result;
    }

    void readNodes(const std::vector<Line>& lines, Variables& variables, NodeDescription& parent)
    {
        forEachLine(lines, variables, [&](Words words, const Line& line, Variables& scope) {
            if (readDeclaration(words, line, scope))
                return;
            // With no node to hold them, as after `drop` or a template that makes several nodes,
            // the child lines go to the parent.
            if (NodeDescription* node = readNode(words, parent))
                readNodes(line.children, scope, *node);
            else
                readNodes(line.children, scope, parent);
        });
    }

    /// Returns false for a line that makes or changes a node.
    bool readDeclaration(Words words, const Line& line, Variables& scope)
    {
        const std::string& keyword = words[0];
        if (keyword == "let") {
            for (const std::string& word : words.subspan(1))
                define(scope, substitute(word, scope));
        } else if (keyword == "use") {
            // The name is recorded before the file is read, so a file that uses itself or is used
            // twice is read once. Its nodes land in `unused` and are dropped, while its variables,
            // templates, fonts, sheets and clips stay with this Parser. Its variables go to
            // mGlobals even when the `use` stands in an inner scope.
            need(words, 2, "use FILE");
            NodeDescription unused;
            if (mUsed.insert(words[1]).second)
                readNodes(linesOf(words[1]), mGlobals, unused);
        } else if (keyword == "sheet") {
            need(words, 2, "sheet FILE");
            mDocument.sheets.push_back(words[1]);
        } else if (keyword == "font") {
            need(words, 3, "font NAME FILE [nominal=SIZE]");
            // Kept as a ready value, with the file as its text and the nominal size as its number,
            // which a "font" attribute then copies whole.
            mFonts[words[1]] = {words[2], {words.size() > 3 ? evaluate(assignment(words[3]).second) : Length{}}};
        } else if (keyword == "template") {
            need(words, 2, "template NAME parameters");
            Template made{{}, line.children};
            // A parameter written without "=" gets the default "yes" from assignment().
            for (const std::string& word : words.subspan(2))
                define(made.defaults, word);
            mTemplates[words[1]] = std::move(made);
        } else if (keyword == "clip") {
            readClip(words, line, scope);
        } else if (keyword == "root") {
            setAttributes(mDocument.root, words.subspan(1));
        } else {
            return false;
        }
        return true;
    }

    /// A sum is kept in brackets, so that "$width/2" halves all of it.
    static void define(Variables& variables, const std::string& word)
    {
        auto [name, value] = assignment(word);
        // "w=100+20" is kept as "(100+20)", so "$w/2" is 60 and not 110. The search for a sign
        // starts at the second character, so "-5" is no sum. A comma is not among the allowed
        // characters, so brackets are never put around a list of numbers.
        const bool isSum = value.find_first_not_of("0123456789.%+-*/();moddiv") == std::string::npos &&
                           value.find_first_of("+-", 1) != std::string::npos;
        variables[name] = isSum ? "(" + value + ")" : value;
    }

    /// Returns the node that takes the line's children, or null when they belong to `parent`.
    NodeDescription* readNode(Words words, NodeDescription& parent)
    {
        need(words, 2, "KIND NAME attributes");
        // The order decides who wins: a template may take the name of a built-in kind, but not
        // that of `drop`, `set` or `include`.
        const std::string& keyword = words[0];
        if (keyword == "drop") {
            const auto [siblings, found] = locate(parent, words[1]);
            siblings->erase(found);
            return nullptr;
        }
        if (keyword == "set")
            return &setAttributes(*locate(parent, words[1]).second, words.subspan(2));
        if (keyword == "include") {
            need(words, 3, "include FILE NAME attributes");
            // The other file sees none of this one's variables, templates or fonts. Its root and
            // its sheets are what is taken over.
            LayoutDocument other = Parser(mRead, mDepth, mLines).parse(words[1]);
            mDocument.sheets.insert(mDocument.sheets.end(), other.sheets.begin(), other.sheets.end());
            return &adopt(parent, std::move(other.root), words[2], words.subspan(3));
        }
        // The template is copied, because its body may declare a template of the same name and so
        // replace the lines being read.
        if (const auto found = mTemplates.find(keyword); found != mTemplates.end())
            return expand(Template(found->second), words, parent);
        return &adopt(parent, {lookUp(kKinds, keyword, "kind or template").kind}, words[1], words.subspan(2));
    }

    // Words that name a parameter set it, and the rest become attributes of the node made. The
    // body sees parameters and globals but not the caller's loop variables, which must be passed
    // in.
    NodeDescription* expand(const Template& source, Words words, NodeDescription& parent)
    {
        Variables scope = source.defaults;
        std::vector<std::string> attributes;
        for (const std::string& word : words.subspan(2)) {
            if (source.defaults.contains(assignment(word).first))
                define(scope, word);
            else
                attributes.push_back(word);
        }
        // insert() leaves existing keys alone, so a parameter hides a global of the same name.
        scope.insert(mGlobals.begin(), mGlobals.end());

        NodeDescription made;
        readNodes(source.body, scope, made);
        // A single node takes the caller's name and attributes, and the caller's child lines go
        // into it. With none or several there is no one node to take attributes, so any that are
        // left over are an error.
        if (made.children.size() == 1)
            return &adopt(parent, std::move(made.children[0]), words[1], attributes);
        if (!attributes.empty())
            fail("\"{}\" has no parameter \"{}\"", words[0], attributes[0]);
        std::ranges::move(made.children, std::back_inserter(parent.children));
        return nullptr;
    }

    NodeDescription& adopt(NodeDescription& parent, NodeDescription node, const std::string& name, Words attributes)
    {
        // Catches a forgotten name: in "KIND size=10,10" the attribute would otherwise become the
        // name.
        if (name.find('=') != std::string::npos)
            fail("a name, or \"-\", must come before \"{}\"", name);
        // With "-" the node keeps the name it has from its template or file.
        if (name != "-")
            node.name = name;
        // The reference points into the parent's vector and holds until another child is added
        // there. readNodes is done with it by then.
        return setAttributes(parent.children.emplace_back(std::move(node)), attributes);
    }

    // A value replaces an earlier one of the same name and leaves the others, so `set` and
    // template calls can override single attributes.
    NodeDescription& setAttributes(NodeDescription& node, Words words) const
    {
        for (const std::string& word : words) {
            const auto [name, text] = assignment(word);
            const AttributeWord& attribute = lookUp(kAttributes, name, "attribute");
            if (!(attribute.kinds & kindSet(node.kind)))
                fail("a node of this kind has no \"{}\"", name);
            LayoutValue value = parseValue(text, attribute.type);
            if (!attribute.choices.empty()) {
                const auto choices = split(attribute.choices, '|');
                const auto choice = std::ranges::find(choices, text);
                if (choice == choices.end())
                    fail("\"{}\" must be one of {}", name, attribute.choices);
                // The place in the list is stored as the number: with the choices "a|b|c", "b"
                // gives 1. The text is kept beside it.
                value.lengths[0].points = static_cast<float>(choice - choices.begin());
            } else if (name == "font" && !text.ends_with(".ttf")) {
                // A text ending in ".ttf" is a file and is used as it is; any other must name a
                // font declared earlier.
                if (!mFonts.contains(text))
                    fail("unknown font \"{}\"", text);
                value = mFonts.at(text);
            }
            node.attributes[name] = std::move(value);
        }
        return node;
    }

    void readClip(Words words, const Line& line, Variables& scope)
    {
        need(words, 3, "clip NAME SECONDS");
        Clip clip{words[1], evaluate(words[2]).points};
        // Going through forEachLine lets keys stand in loops. A line that is neither `let` nor
        // `for` must be a `key`, which readTrack checks.
        forEachLine(line.children, scope, [&](Words key, const Line& keyLine, Variables& keyScope) {
            if (key[0] == "let")
                readDeclaration(key, keyLine, keyScope);
            else
                clip.tracks.push_back(readTrack(key));
        });
        mDocument.clips.push_back(std::move(clip));
    }

    static Track readTrack(Words words)
    {
        if (words[0] != "key" || words.size() < 4)
            fail("expected \"key PATH PROPERTY time:value ...\"");
        const PropertyWord& property = lookUp(kProperties, words[2], "property");
        Track track{words[1], property.property};
        for (const std::string& word : words.subspan(3)) {
            const auto pieces = split(word, ':');
            if (pieces.size() < 2 || pieces.size() > 3)
                fail("expected \"time:value[:easing]\", not \"{}\"", word);
            // "0:0 1:100" makes two keys, both with the linear easing because no third piece names
            // another.
            track.keys.push_back({evaluate(pieces[0]).points, parseValue(pieces[1], property.type),
                                  lookUp(kEasings, pieces.size() == 3 ? pieces[2] : "linear", "easing").curve});
        }
        // Equal times pass; only a step back in time fails.
        if (!std::ranges::is_sorted(track.keys, {}, &Keyframe::time))
            fail("the keys are not in the order of time");
        return track;
    }

    const LayoutReader& mRead;
    // A copy, so an included file starts at the depth of the line that includes it and leaves that
    // count alone.
    int mDepth;
    // A reference, so included files add to one total for the whole layout.
    int& mLines;
    LayoutDocument mDocument;
    Variables mGlobals;
    std::map<std::string, Template> mTemplates;
    std::map<std::string, LayoutValue> mFonts;
    std::set<std::string> mUsed;
};

} // namespace

LayoutDocument parseLayout(const std::string& name, const LayoutReader& read)
{
    try {
        // Lives here so that it outlasts the nested Parsers that refer to it.
        int lines = 0;
        return Parser(read, 0, lines).parse(name);
    } catch (const SyntaxError& error) {
        // Reached by faults that belong to no line, such as the first file being missing.
        throw LayoutError(error.what());
    }
}

} // namespace engine
