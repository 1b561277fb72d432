/*
 * Checks the text database from loading its tables to styling widgets with them. Each test first
 * places small tables in the resources and then lets Init and SelectLanguage load them, so the
 * files must exist before a language is chosen. Lookups then go through localized or the database
 * itself, and the Apply methods change labels, fields, sprites and buttons according to the
 * current language.
 */
#include "core/CoreFixtures.h"
#include "core/LanguageFile.h"
#include "core/Localized.h"
#include "core/StringHelper.h"
#include "engine/render/Font.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"

#include <gmock/gmock.h>

using namespace testing;
using namespace engine;

namespace {

// The style file is written first because useLanguage loads the language at once. The space before
// 14 checks that numbers are read despite padding. "Big" names no font, so it has to fall back on
// the one from "Default".
cTextDatabase& useStyledLanguage(std::string_view code)
{
    test::putResource(fmt::format("localization/{}.xml", code), R"(<styles>
        <style name="Default"><font>Local</font><fontsize> 14</fontsize></style>
        <style name="Big"><fontsize>30</fontsize></style>
    </styles>)");
    return test::useLanguage(code, "Hello\thi\nBig\tlarge");
}

} // namespace

TEST(TextDatabase, GivesTextsByKeyAndWarnsOnceOfAMissingOne)
{
    // The written backslash and n become a line break, the carriage return is dropped, and the
    // first of two rows with the same key wins.
    test::useLanguage("english", "A\tone\\ntwo\r\nA\tagain\nPrice\t%i%% off %s");
    EXPECT_EQ(localized("A"), "one\ntwo");
    EXPECT_EQ(localized("Price", 5, "huts"), "5% off huts");
    EXPECT_FALSE(hasText("Nope"));
    EXPECT_THAT(test::warnings(), IsEmpty());

    // Two lookups give one warning. The earlier hasText gave none, as asking whether a key exists
    // is no error.
    EXPECT_EQ(localized("Nope") + localized("Nope"), "");
    EXPECT_THAT(test::warnings(), ElementsAre(HasSubstr("Nope")));
}

TEST(TextDatabase, RemembersTheChosenLanguage)
{
    test::putLanguageList({"english", "tchinese"});
    test::putResource("localization/tchinese.tsv", "A\t甲");
    cTextDatabase& database = *cTextDatabase::getInstance();
    EXPECT_EQ(cLanguageFile::GetCurrLanguage(), "none");
    database.Init();
    EXPECT_EQ(currentLanguage(), Language::None);
    EXPECT_EQ(localized("A"), "");

    database.SelectLanguage("english");
    EXPECT_EQ(upperCasedForDisplay("a"), "A");
    database.SelectLanguage("tchinese");
    EXPECT_EQ(upperCasedForDisplay("a"), "a");
    // A second database stands for the next start of the game: Init alone must load the language
    // that was chosen last.
    cTextDatabase nextRun;
    nextRun.Init();
    EXPECT_EQ(nextRun.GetText("A"), "甲");

    // An unknown name leaves the loaded language as it was, yet the name itself is stored.
    database.SelectLanguage("elvish");
    EXPECT_EQ(currentLanguage(), Language::TraditionalChinese);
    EXPECT_EQ(cLanguageFile::GetCurrLanguage(), "elvish");
}

TEST(TextDatabase, RefusesMalformedTables)
{
    LanguageNode node;
    // The three tables are empty, end in a line break that leaves an empty row, and have one
    // column too many.
    for (const char* table : {"", "A\tx\n", "A\tx\ty"})
        EXPECT_THROW(cTextDatabase::LoadTextContent(node, test::putResource("t", table)), std::runtime_error) << table;
    const std::string styles = test::putResource("s", "<s><style><fontsize>big</fontsize></style></s>");
    EXPECT_THROW(cTextDatabase::LoadStyleContent(node, styles), std::runtime_error);
}

TEST(TextDatabase, ADamagedListLoadsNoLanguage)
{
    // The lists are broken at different depths: cut off, not an object, not holding an array, and
    // holding entries of the wrong type. None of them may throw out of Init.
    for (const char* list : {"{", "[]", R"({"languageList": 1})", R"({"languageList": [1, {"label": 2}]})"}) {
        test::putResource(test::kLanguageList, list);
        cTextDatabase database;
        database.Init();
        EXPECT_EQ(database.GetCurrLanguageEnum(), Language::None) << list;
    }
}

TEST(TextStyling, EnglishOnlySetsTheText)
{
    auto* text = make<Text>("", "fonts/Sins.ttf", 20.f);
    // In English the style is not even looked up, so an unknown name changes nothing and causes no
    // warning.
    useStyledLanguage("english").ApplyStyle(text, "NoSuchStyle", "Hello");
    EXPECT_EQ(text->string(), "hi");
    EXPECT_EQ(text->font(), "fonts/Sins.ttf");
    EXPECT_EQ(text->fontSize(), 20);
    EXPECT_THAT(test::warnings(), Not(Contains(HasSubstr("NoSuchStyle"))));
}

TEST(TextStyling, AnotherLanguageRestylesALabelOnceAndKeepsItsWidthOnScreen)
{
    cTextDatabase& database = useStyledLanguage("japanese");
    auto* text = make<Text>("", "fonts/Sins.ttf", 20.f);
    text->setScale(2);
    text->setTextArea({100, 40});
    // The second pass must give the same numbers as the first, because a label can be styled again
    // and must not shrink or grow each time.
    for (int pass = 0; pass < 2; ++pass) {
        database.ApplyStyle(text, "Hello");
        EXPECT_EQ(text->string(), "hi");
        EXPECT_EQ(text->font(), "fonts/Local.ttf");
        EXPECT_EQ(text->weight(), fontWeight("fonts/Sins.ttf"));
        EXPECT_EQ(text->fontSize(), 32);
        EXPECT_FLOAT_EQ(text->scaleY(), 0.68f);
        // The width on screen was 100 * 2 = 200. At the new scale of 0.68 the area must be 200 /
        // 0.68, about 294, to cover the same width. The height becomes 0.
        EXPECT_EQ(text->textArea(), Size(294, 0));
    }
}

TEST(TextStyling, LabelsAndFieldsTakeTheirStyle)
{
    cTextDatabase& database = useStyledLanguage("korean");
    auto* label = make<Text>();
    database.ApplyStyle(label, "Big", cTextDatabase::TextType::Label);
    EXPECT_EQ(label->font(), "fonts/Local.ttf");
    EXPECT_EQ(label->fontSize(), 30);

    auto* field = make<TextField>();
    field->label().setFont("fonts/04b03.ttf");
    field->label().setFontSize(16);
    database.ApplyStyle(field);
    EXPECT_EQ(field->label().font(), "fonts/Local.ttf");
    // The field ends at 12, which is neither its own 16 nor the 14 of the default style.
    EXPECT_EQ(field->label().fontSize(), 12);
}

TEST(TextStyling, SwapsOnlyThePicturesThatTheLanguageHas)
{
    test::putPicture("plain.png");
    test::putPicture("localization/korean/sign.png");
    // The table leads from the key "title" to the picture's name without folder or extension. It
    // must be stored before the language is loaded in the next line.
    test::putResource("localization/korean_images.tsv", "title\tsign");
    const cTextDatabase& database = useStyledLanguage("korean");

    Sprite* sprite = Sprite::create("plain.png");
    // A key without an entry leaves the sprite's own picture in place.
    database.ApplyImage(sprite, "other");
    EXPECT_EQ(sprite->frame(), findPicture("plain.png"));
    database.ApplyImage(sprite, "title");
    EXPECT_EQ(sprite->frame(), findPicture("localization/korean/sign.png"));

    Button* button = Button::create("plain.png");
    database.ApplyButtonImage(button, "title", "other");
    EXPECT_EQ(button->normalFrame(), sprite->frame());
}
