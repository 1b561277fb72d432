/*
 * Runs a save text word by word: ParseStringSSV() queues the words and pops each key, and the
 * key's command pops its values from the same queue. A command that takes too few or too many
 * shifts every later key.
 */
#include "core/CommandMap.h"

#include "core/StringHelper.h"

bool cCommandMap::AddCommand(std::string_view key, std::unique_ptr<cCommandBase> command)
{
    if (!command)
        return false;
    mCommands.insert_or_assign(std::string(key), std::move(command));
    return true;
}

void cCommandMap::RemoveCommand(std::string_view key)
{
    mCommands.erase(std::string(key));
}

void cCommandMap::Reset()
{
    mCommands.clear();
}

bool cCommandMap::Execute(std::string_view key, cCommandMap& context)
{
    const auto found = mCommands.find(key);
    return found != mCommands.end() && found->second->Execute(context);
}

bool cCommandMap::Execute(std::string_view key)
{
    return Execute(key, *this);
}

void cCommandMap::ParseStringSSV(std::string_view text)
{
    // Drops the words still waiting, so a running command adds text with ParserAddFront() and not
    // with a nested parse.
    mWords.clear();
    ParserAddFront(text);
    while (!mWords.empty())
        Execute(ParserPopNext());
}

std::string cCommandMap::ParserPopNext()
{
    if (mWords.empty())
        return {};
    std::string word = std::move(mWords.front());
    mWords.pop_front();
    return word;
}

void cCommandMap::ParserAddFront(std::string_view text)
{
    std::vector<std::string> words;
    StringHelper::GetStringSSV(text, words);
    // One insert of the whole batch keeps its order: "a b" put before a waiting "c" gives a, b, c.
    mWords.insert(mWords.begin(), std::make_move_iterator(words.begin()), std::make_move_iterator(words.end()));
}
