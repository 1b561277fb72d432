// The recipes under assets/town/ as trees of statements: a line owns the more deeply indented lines below it.
#pragma once

#include "town/Variables.h"

#include <functional>
#include <set>

namespace bake::town {

/// Where a statement inside a box is built: on its top, or at the foot of a wall.
enum class Wall { None, Front, Side, Both };

struct Statement : Line {
    Wall wall = Wall::None;
    std::vector<Statement> body;

    const std::string& verb() const { return word(0); }
};

/// What a picture's statements and the props they call come to.
struct Ingredients {
    Hash key;
    std::set<std::string> props;
    std::set<std::string> pictures;
    /// Any words, which a mirrored picture would show backwards.
    bool lettering = false;
};

class Cookbook {
public:
    /// Adds the file's props to those shared by all files and returns its other statements.
    std::vector<Statement> read(const fs::path& path);

    const Statement* findProp(const std::string& name) const;
    void gather(const Statement& statement, Ingredients& ingredients) const;

private:
    std::map<std::string, Statement> mProps;
};

/// Runs `for a,b 1,2 3,4` or `let a=1`: calls `visit` with each set of variables. False for any other statement.
bool bindEach(const Statement& statement, const Variables& outer, const std::function<void(const Variables&)>& visit);
/// False when the statement has an `if=` that is not above zero.
bool applies(const Statement& statement, const Variables& variables);

} // namespace bake::town
