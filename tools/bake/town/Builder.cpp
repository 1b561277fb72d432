/*
 * Runs the statements of a picture and collects the parts of its scene. Each statement passes
 * through the walls it is meant for, then through its copies, and then to what its verb names: a
 * shape, a prop or one of a few built-in verbs. Bodies go back through the same steps, so
 * everything nests. The context is handed down by value, so a change of frame, style or variables
 * reaches the statements inside but not the ones that follow.
 */
#include "town/Builder.h"

#include <algorithm>
#include <utility>

namespace bake::town {
namespace {

constexpr int kMaxPropDepth = 32;
constexpr double kMaxCopies = 500;
constexpr std::array<std::string_view, 14> kCommonOptions{"turn", "tilt",  "roll", "scale", "row",  "deep",  "stack",
                                                          "ring", "wheel", "n",    "if",    "line", "grain", "merge"};

void checkOptions(const Statement& statement, const std::function<bool(const std::string&)>& isItsOwn)
{
    for (const auto& [name, value] : statement.options)
        if (std::ranges::count(kCommonOptions, name) == 0 && !isItsOwn(name))
            statement.where.fail("'" + statement.verb() + "' has no option '" + name + "'");
}

/// An option such as row=3,20: how many copies, and how far apart or from the middle.
struct Repeat {
    int count = 1;
    double step = 0;
    bool given = false;

    Repeat(const Statement& statement, std::string_view key, const Variables& variables)
    {
        const auto option = statement.option(key);
        if (!option)
            return;
        const Vec numbers = readPlace(*option, variables, statement.where);
        // Checked before the cast, as a number too large for an int must not be converted. A count
        // of zero or less gives no copies, and a fraction is dropped.
        if (numbers.x > kMaxCopies)
            statement.where.fail("too many copies");
        count = std::max(0, static_cast<int>(numbers.x));
        step = numbers.y;
        given = true;
    }

    /// Takes this repeat's digit off a copy's number.
    int take(int& copy) const { return std::exchange(copy, copy / count) % count; }
    // Spreads the copies evenly around the middle: row=3,20 gives -20, 0 and 20, and row=2,20
    // gives -10 and 10.
    double centred(int& copy) const { return (take(copy) - (count - 1) / 2.0) * step; }
    double angle(int& copy) const { return 360.0 * take(copy) / count; }
};

Frame posed(const Statement& statement, const Variables& variables, Frame frame)
{
    const auto angle = [&](const char* key) {
        return variables.number(statement.option(key).value_or("0"), statement.where);
    };
    frame = frame.turned(angle("turn")).tilted(angle("tilt")).rolled(angle("roll"));
    const auto scale = variables.numbers(statement.option("scale").value_or("1"), statement.where);
    // One number scales all axes. Two are for the ground and the height, so 2 and 3 give {2, 2,
    // 3}. Three are taken in order.
    return frame.scaled({scale[0], scale[scale.size() == 3], scale.back()});
}

} // namespace

Scene Builder::build(const Statement& picture, const Variables& variables, bool withOverlay)
{
    mWithOverlay = withOverlay;
    runBody(picture, {&variables});
    // The scene is moved out, so nothing may count on the builder's parts after this.
    return std::move(mScene);
}

void Builder::runBody(const Statement& statement, const Context& context)
{
    for (const Statement& inner : statement.body)
        runOnWalls(inner, context);
}

void Builder::runOnWalls(const Statement& statement, const Context& context)
{
    if (statement.wall == Wall::None)
        return runCopies(statement, context);
    for (const Wall wall : {Wall::Front, Wall::Side}) {
        if (statement.wall != wall && statement.wall != Wall::Both)
            continue;
        const bool front = wall == Wall::Front;
        Variables variables(context.variables);
        variables.set("L", front ? context.bulk.x : context.bulk.y);
        Context onWall = context;
        onWall.variables = &variables;
        // Starts from the foot because the frame is already at the top of the shape. On a shape of
        // 40 by 20, the front has L = 40 and lies 10 from the middle, and the side has L = 20 and
        // lies 20 from it.
        onWall.frame = context.foot.turned(front ? 0 : 90).moved({0, (front ? context.bulk.y : context.bulk.x) / 2});
        runCopies(statement, onWall);
    }
}

void Builder::runCopies(const Statement& statement, const Context& context)
{
    const auto withVariables = [&](const Variables& variables) {
        Context inner = context;
        inner.variables = &variables;
        return inner;
    };
    // A statement that bindEach handles only runs its body for each binding; the repeats below are
    // not read for it.
    if (bindEach(statement, *context.variables,
                 [&](const Variables& bound) { runBody(statement, withVariables(bound)); }))
        return;

    const auto repeat = [&](const char* key) { return Repeat(statement, key, *context.variables); };
    const Repeat row = repeat("row"), deep = repeat("deep"), stack = repeat("stack");
    const Repeat ring = repeat("ring"), wheel = repeat("wheel"), plain = repeat("n");
    const bool repeated = row.given || deep.given || stack.given || ring.given || wheel.given || plain.given;
    const int copies = row.count * deep.count * stack.count * ring.count * wheel.count * plain.count;
    for (int index = 0; index < copies; ++index) {
        Variables variables(context.variables);
        // Without a repeat, i is left alone, so that a statement inside a repeated one still sees
        // the outer number.
        if (repeated)
            variables.set("i", index);
        // Tested after i is set, so a condition can pick out copies. A skipped copy leaves a gap,
        // as the others keep their numbers.
        if (!applies(statement, variables))
            continue;
        int rest = index;
        // Each call takes its digit off rest, so the order matters; the braces guarantee
        // evaluation from left to right. Rows are centred, while a stack grows from its place. The
        // ring and wheel take their digits next, and what remains belongs to n, which moves
        // nothing.
        const Vec shift{row.centred(rest), deep.centred(rest), stack.take(rest) * stack.step};
        const Vec place = statement.words.size() > 1 ? readPlace(statement.word(1), variables, statement.where) : Vec{};
        Context copy = withVariables(variables);
        // Turning before moving puts the copies on a circle: with ring=4,30, copy 1 is turned by
        // 90 degrees and then moved 30 along its own axis. The statement's own pose comes last, so
        // it acts at the copy's place.
        copy.frame = context.frame.moved(place + shift).turned(ring.angle(rest)).moved({0, ring.step});
        copy.frame = posed(statement, variables, copy.frame.rolled(wheel.angle(rest)).moved({0, 0, wheel.step}));
        run(statement, copy);
    }
}

void Builder::run(const Statement& statement, Context context)
{
    if (const auto line = statement.option("line"))
        context.style.line = context.variables->number(*line, statement.where);
    if (const auto grain = statement.option("grain"))
        context.style.grain = context.variables->number(*grain, statement.where);
    // Runs once per copy, so each copy merges its own shapes and not those of its neighbours.
    if (statement.option("merge"))
        context.style.group = ++mGroups;

    const std::string& verb = statement.verb();
    if (const Shape* shape = findShape(verb))
        return addShape(*shape, statement, context);
    if (const Statement* prop = mCookbook.findProp(verb))
        return callProp(*prop, statement, context);
    if (verb != "at" && verb != "overlay" && verb != "contents")
        statement.where.fail("'" + verb + "' is neither a shape nor a prop");

    checkOptions(statement, [](const std::string&) { return false; });
    context.style.overlay |= verb == "overlay";
    // Outside a prop call there are no contents to fetch, and the statement's own body runs
    // instead.
    if (verb == "contents" && context.contents)
        runContents(context);
    else if (mWithOverlay || !context.style.overlay)
        runBody(statement, context);
}

void Builder::runContents(Context context)
{
    // The body given to a prop belongs to its caller, so it runs with the caller's variables but
    // at the frame reached inside the prop. Stepping to the outer contents lets a "contents" in
    // that body mean the caller's own, and keeps it from running itself again.
    const Contents contents = *context.contents;
    context.variables = contents.variables;
    context.contents = contents.outer;
    runOnTop(*contents.call, context);
}

/// Runs the body with the size of the shape that it builds on.
void Builder::runOnTop(const Statement& statement, Context context)
{
    Variables variables(context.variables);
    variables.set("W", context.bulk.x);
    variables.set("D", context.bulk.y);
    variables.set("H", context.bulk.z);
    context.variables = &variables;
    runBody(statement, context);
}

void Builder::addShape(const Shape& shape, const Statement& statement, Context context)
{
    checkOptions(statement, [&](const std::string& name) { return std::ranges::count(shape.options, name) > 0; });
    Part& part = mScene.parts.emplace_back(context.style);
    part.material =
        Material::parse(context.variables->text(statement.word(3), statement.where), mPlan.palette(), statement.where);
    // Only the part gets the new group, not the context, so shapes built on this one get groups of
    // their own unless merged.
    if (part.group == 0)
        part.group = ++mGroups;
    context.bulk = shape.build({statement, *context.variables, mPlan.fonts(), mPictures, mScene, context.frame});
    // The grain is for this shape alone; the line style passes on to what is built on it.
    context.style.grain = 1;
    // The foot is kept for the walls before the frame rises by the shape's height, where the body
    // goes on building.
    context.foot = context.frame;
    context.frame = context.frame.moved({0, 0, context.bulk.z});
    runOnTop(statement, context);
}

void Builder::callProp(const Statement& prop, const Statement& call, Context context)
{
    checkOptions(call, [&](const std::string& name) { return prop.option(name).has_value(); });
    if (++context.depth > kMaxPropDepth)
        call.where.fail("the prop '" + call.verb() + "' calls itself");
    Variables variables(context.variables);
    for (const auto& [name, usual] : prop.options) {
        // The word after the place is short for c=, the prop's main colour.
        const auto given = name == "c" && call.words.size() > 2 ? call.words[2] : call.option(name);
        // A given value is worked out with the caller's variables. A default is worked out in the
        // new ones, so it can use options set earlier in this loop.
        variables.set(name,
                      given ? context.variables->argument(*given, call.where) : variables.argument(usual, prop.where));
    }
    // Made before the context switches to the prop's variables, as it has to hold the caller's. It
    // points to locals, which last as long as the prop's body runs.
    const Contents contents{&call, context.variables, context.contents};
    context.variables = &variables;
    context.contents = &contents;
    try {
        runBody(prop, context);
    } catch (const SourceError& error) {
        // Inner calls pass the error on unchanged, so the message names only the outermost prop
        // and is placed at its call.
        if (context.depth > 1)
            throw;
        call.where.fail("in '" + call.verb() + "': " + error.what());
    }
}

} // namespace bake::town
