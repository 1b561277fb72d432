/*
 * Turns indented recipe lines into trees of statements, keeps the props among them by name, and
 * runs the statements that bind variables. Cookbook::read parses a whole file before it sorts the
 * top level into props and the rest. gather walks those trees and follows calls to props, so the
 * files that define the props must be read first.
 */
#include "town/Recipe.h"

namespace bake::town {
namespace {

const std::map<std::string, Wall> kWalls{{"front", Wall::Front}, {"side", Wall::Side}, {"walls", Wall::Both}};

// All levels of the recursion share `next`: a nested call takes the deeper lines, and its caller
// goes on at the first line left over. An outer indent of -1 lets in lines that are not indented.
std::vector<Statement> readBlock(const std::vector<Line>& lines, size_t& next, int outerIndent)
{
    std::vector<Statement> block;
    while (next < lines.size() && lines[next].indent > outerIndent) {
        Statement statement{lines[next++]};
        // With indents 0, 4, 2 the last line is still deeper than 0, so it lands in the block that
        // began at 4 and fails.
        if (!block.empty() && statement.indent != block.front().indent)
            statement.where.fail("the line is not indented like those before it");
        // The wall word is taken off so that verb() gives the word after it.
        if (const auto wall = kWalls.find(statement.verb()); wall != kWalls.end()) {
            statement.wall = wall->second;
            statement.words.erase(statement.words.begin());
            if (statement.words.empty())
                statement.words = {"at", "0"};
        }
        statement.body = readBlock(lines, next, statement.indent);
        block.push_back(std::move(statement));
    }
    return block;
}

} // namespace

std::vector<Statement> Cookbook::read(const fs::path& path)
{
    size_t next = 0;
    std::vector<Statement> others;
    for (const Statement& statement : readBlock(readLines(path), next, -1)) {
        if (statement.verb() != "prop")
            others.push_back(statement);
        else if (const auto [prop, added] = mProps.emplace(statement.word(1), statement); !added)
            statement.where.fail("the prop '" + prop->first + "' is already at " + prop->second.where.text());
    }
    return others;
}

const Statement* Cookbook::findProp(const std::string& name) const
{
    const auto found = mProps.find(name);
    return found != mProps.end() ? &found->second : nullptr;
}

void Cookbook::gather(const Statement& statement, Ingredients& ingredients) const
{
    ingredients.key.add(statement.text);
    ingredients.lettering = ingredients.lettering || statement.verb() == "text";
    for (const std::string& word : statement.words)
        if (word.ends_with(".png"))
            ingredients.pictures.insert(word);
    // The insert succeeds once per name, so a prop used twice adds its text once, and a prop that
    // calls itself ends the recursion.
    if (const Statement* prop = findProp(statement.verb()); prop && ingredients.props.insert(statement.verb()).second)
        gather(*prop, ingredients);
    for (const Statement& inner : statement.body)
        gather(inner, ingredients);
}

bool bindEach(const Statement& statement, const Variables& outer, const std::function<void(const Variables&)>& visit)
{
    Variables variables(&outer);
    if (statement.verb() == "let") {
        for (const auto& [name, value] : statement.options)
            variables.set(name, variables.argument(value, statement.where));
        visit(variables);
        return true;
    }
    if (statement.verb() != "for")
        return false;
    const std::vector<std::string> names = split(statement.word(1), ',');
    for (size_t row = 2; row < statement.words.size(); ++row) {
        const std::vector<std::string> values = split(statement.words[row], ',');
        if (values.size() != names.size())
            statement.where.fail("'" + statement.words[row] + "' does not match '" + statement.word(1) + "'");
        variables.set("i", static_cast<double>(row - 2));
        // Read in the outer scope, so the columns of a row do not see one another. `for a,b 1,2
        // 3,4` visits i=0, a=1, b=2, then i=1, a=3, b=4.
        for (size_t column = 0; column < names.size(); ++column)
            variables.set(names[column], outer.argument(values[column], statement.where));
        visit(variables);
    }
    return true;
}

bool applies(const Statement& statement, const Variables& variables)
{
    const auto condition = statement.option("if");
    return !condition || variables.number(*condition, statement.where) > 0;
}

} // namespace bake::town
