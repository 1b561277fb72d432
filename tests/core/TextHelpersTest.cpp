/*
 * Checks how the text helpers treat awkward input: empty pieces, mixed line ends, overflow,
 * missing cells. Helpers get a literal and the result is compared in full, so a changed edge case
 * shows directly. The command map test differs in that its commands take arguments from the word
 * queue the map is reading, which makes their effect depend on word order.
 */
#include "core/Algorithms.h"
#include "core/CommandMap.h"
#include "core/Format.h"
#include "core/Parse.h"
#include "core/StringHelper.h"
#include "core/Table.h"
#include "core/Utilities.h"
#include "support/TestEnvironment.h"

#include <gmock/gmock.h>

using namespace testing;

TEST(StringHelper, SplittingKeepsEmptyPieces)
{
    EXPECT_THAT(split("a::b:", ":"), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(split("", ":"), ElementsAre(""));
    EXPECT_THAT(split("a~~~b", "~~"), ElementsAre("a", "~b"));
    EXPECT_THAT(split("ab", ""), ElementsAre("ab"));
    EXPECT_EQ(join(split(",a,,", ","), ","), ",a,,");

    // The old entry must vanish, since the call replaces what the vector holds instead of
    // appending to it.
    std::vector<std::string> words{"stale"};
    StringHelper::GetStringSSV(" a\t\r\nbb\vc", words);
    EXPECT_THAT(words, ElementsAre("a", "bb", "c"));

    std::string file, folder;
    StringHelper::SplitFilenameAndDirectory("a/b\\c", file, folder);
    EXPECT_EQ(folder + '|' + file, "a/b|c");
    StringHelper::SplitFilenameAndDirectory("c", file, folder);
    EXPECT_EQ(folder + '|' + file, "|c");
}

TEST(StringHelper, ReplacesTrimsAndUpperCasesBytes)
{
    EXPECT_EQ(StringHelper::ReplaceString("a_b_c", "_", "-"), "a-b_c");
    EXPECT_EQ(StringHelper::ReplaceString("a", "", "-"), "-a");
    EXPECT_EQ(upperCased("café z"), "CAFé Z");
    EXPECT_EQ(trimmed(" \ta b\r\n"), "a b");
    EXPECT_EQ(trimmed(" \n"), "");

    std::string text = "a.b.c";
    // The replacement contains the pattern, so the search has to resume behind the inserted text
    // or it would never end.
    cUtilities::replaceAll(text, ".", "..");
    EXPECT_EQ(text, "a..b..c");
}

TEST(StringHelper, LineEndsAndEscapes)
{
    EXPECT_EQ(StringHelper::HandleEscapeCharacter("\\n\\t\r"), "\n\\t\r");
    // Unlike the call above, this one drops a carriage return together with the character after
    // it, so the C disappears.
    EXPECT_EQ(cUtilities::HandleEscapeCharacter("A\\nB\rCD\r"), "A\nBD");
    EXPECT_EQ(cUtilities::ConvertToSystemEscapeCharacter("x\r\n\r\ny\rz\r\r\n"), "x\n\ny\nz\n");
}

TEST(Parse, ReadsTheLeadingNumberAndSaturates)
{
    // Reading stops at the first character that does not fit, so -3.9 gives -3 without rounding.
    // There is no value unless a digit follows the optional sign directly, which is why .5 gives
    // none.
    const std::pair<const char*, std::optional<int>> cases[] = {{" 42abc", 42},
                                                                {"+7", 7},
                                                                {"-3.9", -3},
                                                                {"99999999999", INT_MAX},
                                                                {"-99999999999", INT_MIN},
                                                                {"", {}},
                                                                {"-", {}},
                                                                {"+-1", {}},
                                                                {"x1", {}},
                                                                {".5", {}}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(parseInt(text), number) << text;

    EXPECT_EQ(toInt64("99999999999"), 99999999999);
    EXPECT_EQ(toFloat("-.5x"), -0.5f);
    EXPECT_EQ(toFloat("1e99"), std::numeric_limits<float>::max());
    EXPECT_EQ(toFloat("1e-99", 1), 0);
    // Text for nan and infinity gives the default, whereas 1e-99 above counts as a number and
    // becomes 0.
    EXPECT_EQ(toFloat("nan", 1), 1);
    EXPECT_EQ(toFloat("-inf", 1), 1);
}

TEST(Format, FillsPlaceholdersWhateverTheWidthOfTheNumber)
{
    EXPECT_EQ(formatText("%i %li %02i %s %s %3.2f%%", std::int64_t{1} << 40, 2, 3u, "a", std::string("b"), 1.5f),
              "1099511627776 2 03 a b 1.50%");
    EXPECT_THAT(test::warnings(), IsEmpty());
}

TEST(Format, AMismatchIsLoggedAndShownUnformatted)
{
    EXPECT_EQ(formatText("%i", "text"), "%i");
    EXPECT_EQ(formatText("%s and %s", "one"), "%s and %s");
    EXPECT_EQ(formatText("%n", 1), "%n");
    EXPECT_EQ(formatText("%i is 100%", 1), "%i is 100%");
    // Four refused calls leave four warnings. The format comes back whole, even where its first
    // placeholder could have been filled.
    EXPECT_THAT(test::warnings(), SizeIs(4));
}

TEST(Table, ReadsAnyLineEndAndMissingCells)
{
    enum class Column { Name, Cost, Tags };
    test::putResource("t.tsv", "name\tcost\r\nhut\t12\ta,,b\r\t\rshed\n");
    // The five rows are the header, hut, the lone tab, shed and the empty piece after the last
    // line end. loadRecords leaves out the header and the two blank rows.
    EXPECT_THAT(loadTable("t.tsv", "cTest::load"), SizeIs(5));

    const Table records = loadRecords("t.tsv", "cTest::load");
    ASSERT_THAT(records, SizeIs(2));
    EXPECT_EQ(records[0].integer(Column::Cost), 12);
    EXPECT_THAT(records[0].list(Column::Tags, ","), ElementsAre("a", "", "b"));
    EXPECT_EQ(records[1][Column::Name], "shed");
    EXPECT_EQ(records[1][Column::Tags], "");
    EXPECT_EQ(records[1].integer(Column::Cost, -1), -1);
    // A missing cell gives no pieces at all, whereas split on an empty text gives one empty piece.
    EXPECT_THAT(records[1].list(Column::Tags, ","), IsEmpty());
}

TEST(Table, AMissingFileNamesTheLoader)
{
    EXPECT_THAT([] { loadTable("none.tsv", "cTest::load"); },
                ThrowsMessage<std::runtime_error>(StrEq("cTest::load > Unable to open file!")));
}

namespace {

// Consumes the word after its own key, so the map does not look that word up as a key. It keeps a
// reference, so the string must outlive the command.
struct LoadWord : cCommandBase {
    explicit LoadWord(std::string& field) : field(field) {}
    bool Execute(cCommandMap& words) override
    {
        field = words.ParserPopNext();
        return true;
    }
    std::string& field;
};

} // namespace

TEST(CommandMap, RunsKnownKeysAndSkipsTheRest)
{
    std::string replaced = "unset", a, b = "unset";
    cCommandMap map;
    map.AddCommand("A", std::make_unique<LoadWord>(replaced));
    map.AddCommand("A", std::make_unique<LoadWord>(a));
    map.AddCommand("B", std::make_unique<LoadWord>(b));
    EXPECT_FALSE(map.AddCommand("B", nullptr));

    // X and 5 match no command and are skipped one at a time. The first A takes 1, the second
    // overwrites it with 2, and B finds the queue empty and stores an empty string.
    map.ParseStringSSV("X 5 A 1\n\tA 2 B");
    EXPECT_EQ(replaced, "unset");
    EXPECT_EQ(a, "2");
    EXPECT_EQ(b, "");

    map.ParserAddFront("3");
    map.ParserAddFront("1 2");
    for (const char* word : {"1", "2", "3", ""})
        EXPECT_EQ(map.ParserPopNext(), word);
}
