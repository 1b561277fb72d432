// The game played in each language, from a first start under that language's locale.
#include "core/LanguageFile.h"
#include "core/Localized.h"
#include "support/TownFixture.h"

#include <gmock/gmock.h>

namespace {

using namespace testing;

struct Locale {
    const char* name;
    Language language;
};

void PrintTo(const Locale& locale, std::ostream* out)
{
    *out << languageCode(locale.language);
}

class LanguagePlay : public test::SessionTest, public WithParamInterface<Locale> {
protected:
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

INSTANTIATE_TEST_SUITE_P(, LanguagePlay,
                         Values(Locale{"de_DE.UTF-8", Language::English}, Locale{"zh_CN.UTF-8", Language::Chinese},
                                Locale{"zh_TW.UTF-8", Language::TraditionalChinese},
                                Locale{"ko_KR.UTF-8", Language::Korean}, Locale{"ja_JP.UTF-8", Language::Japanese}));

} // namespace
