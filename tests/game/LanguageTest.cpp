// The game played in each language, from a first start under its locale and after a switch in the settings.
#include "core/LanguageFile.h"
#include "core/Localized.h"
#include "engine/scene/Sprite.h"
#include "support/GrownTown.h"

#include <gmock/gmock.h>

namespace {

using namespace testing;

struct Locale {
    const char* name;
    Language language;
};

// gtest finds this by argument-dependent lookup and prints the language code for a parameter
// instead of its bytes.
void PrintTo(const Locale& locale, std::ostream* out)
{
    *out << languageCode(locale.language);
}

class LanguagePlay : public test::SessionTest, public WithParamInterface<Locale> {
protected:
    // LC_ALL outranks the other locale variables, and the 1 replaces a value already set. It must
    // be in place before the game starts and reads the locale.
    void SetUp() override { setenv("LC_ALL", GetParam().name, 1); }
    /// A missing sheet, picture or text of the language shows here.
    void TearDown() override { EXPECT_THAT(test::warnings(), IsEmpty()); }
};

TEST_P(LanguagePlay, AFirstStartFollowsTheLocaleThroughTheTutorial)
{
    ASSERT_TRUE(play("include tutorial.play"));
    EXPECT_EQ(currentLanguage(), GetParam().language);
    EXPECT_EQ(cLanguageFile::GetCurrLanguage(), languageCode(GetParam().language));
}

// German has no language of its own here and falls back to English; the two Chinese locales differ
// by country alone.
INSTANTIATE_TEST_SUITE_P(, LanguagePlay,
                         Values(Locale{"de_DE.UTF-8", Language::English}, Locale{"zh_CN.UTF-8", Language::Chinese},
                                Locale{"zh_TW.UTF-8", Language::TraditionalChinese},
                                Locale{"ko_KR.UTF-8", Language::Korean}, Locale{"ja_JP.UTF-8", Language::Japanese}));

using LanguageSwitch = test::GrownTownTest;

TEST_F(LanguageSwitch, ThePopupSwitchesARunningGameAndIsRemembered)
{
    const struct {
        std::string button;
        std::string code;
        std::string title;
    } choices[] = {{"btn1", "chinese", "语言"}, {"btn0", "english", "Language"}, {"btn4", "tchinese", "語言"}};

    openTown();
    openTile(kTownHall);
    ASSERT_TRUE(play("tap settings_button\nwait 0.5"));
    // The choices run in one game, each from the language before, and the last one is left in
    // force for the restart.
    for (const auto& [button, code, title] : choices) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(play("tap lang_btn\nwait 0.5\ntap " + button + "\ntap back_button/button\nwait 0.5"));
        answer("yes");
        EXPECT_TRUE(play("wait 0.5\nexpect lang_btn_lbl " + title));
        // The picture must come from the folder named after the new language.
        EXPECT_THAT(dynamic_cast<engine::Sprite&>(playtest::find("unn_live")).frame()->name,
                    HasSubstr("/" + code + "/"));
    }
    // A new process keeps nothing from memory, so the title can only come from the saved choice.
    EXPECT_TRUE(playInNewProcess("wait 0.6\nexpect load_btn 讀檔")) << "the locale no longer counts";
}

} // namespace
