// Parses a save text of white-space separated words: each key runs its command, which takes the words it needs.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class cCommandMap;

/// One load command. The base takes no value and does nothing.
class cCommandBase {
public:
    virtual ~cCommandBase() = default;

    /// Takes the command's values from `context` with ParserPopNext().
    virtual bool Execute(cCommandMap& /*context*/) { return false; }
    virtual std::unique_ptr<cCommandBase> Clone() const { return nullptr; }
    virtual void Load(const std::string& /*text*/) {}
};

class cCommandMap {
public:
    virtual ~cCommandMap() = default;

    /// Replaces any command under the key. A null command is refused.
    bool AddCommand(std::string_view key, std::unique_ptr<cCommandBase> command);
    void RemoveCommand(std::string_view key);
    /// Drops every command.
    void Reset();

    /// The command's result; false when the key has none.
    bool Execute(std::string_view key, cCommandMap& context);
    bool Execute(std::string_view key);

    /// A word without a command is skipped alone, so its values are tried as keys in turn.
    void ParseStringSSV(std::string_view text);
    /// The next word; empty when none is left.
    std::string ParserPopNext();
    /// Puts the words of `text` ahead of those still waiting.
    void ParserAddFront(std::string_view text);

private:
    std::map<std::string, std::unique_ptr<cCommandBase>, std::less<>> mCommands;
    std::deque<std::string> mWords;
};
