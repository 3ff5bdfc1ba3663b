// Text between UTF-16 and the code pages, in code page 1251 (the tests' Russian locale):
// the strict form reports the first character the code page lacks, where the lenient one
// writes a stand-in.

#include <gtest/gtest.h>

#include <windows.h>

#include "CodePageText.h"

namespace vorn {
namespace {

struct StrictCase {
    const char* name;
    std::wstring wide;
    std::string bytes;  // all of them, or those before the character lacked
    std::optional<CharacterLacked> lacked;
};
void PrintTo(const StrictCase& c, std::ostream* os) { *os << c.name; }

const StrictCase kStrictCases[] = {
    {"Empty", L"", "", std::nullopt},
    {"CyrillicAndAscii", L"Привет, ёж!", "\xCF\xF0\xE8\xE2\xE5\xF2, \xB8\xE6!", std::nullopt},
    {"LackedInTheMiddle", L"a\u65E5b\u65E6", "a", CharacterLacked{1, 0x65E5}},
    // Best fit would write "a": a different character, so it is lacked as much as any.
    {"NoBestFit", L"\u00E4", "", CharacterLacked{0, 0xE4}},
    {"OutsideTheBasicPlane", L"ok\U0001F600", "ok", CharacterLacked{2, 0x1F600}},
    {"SurrogateAlone", std::wstring(L"x") + wchar_t(0xD800) + L"y", "x", CharacterLacked{1, 0xD800}},
};

class StrictAnsiTest : public testing::TestWithParam<StrictCase> {};

TEST_P(StrictAnsiTest, FirstCharacterLackedIsReportedNeverReplaced) {
    ASSERT_EQ(GetACP(), 1251u) << "the tests run in a Russian locale";
    const StrictCase& c = GetParam();
    const AnsiText text = AnsiFromWide(c.wide);
    EXPECT_EQ(text.bytes, c.bytes);
    ASSERT_EQ(text.lacked.has_value(), c.lacked.has_value());
    if (!c.lacked) return;
    EXPECT_EQ(text.lacked->index, c.lacked->index);
    EXPECT_EQ(text.lacked->codePoint, c.lacked->codePoint);
}

INSTANTIATE_TEST_SUITE_P(Cases, StrictAnsiTest, testing::ValuesIn(kStrictCases),
                         [](const testing::TestParamInfo<StrictCase>& info) { return std::string(info.param.name); });

TEST(CodePageTextTest, LenientFormsKeepWhatTheCodePageHasAndStandInForTheRest) {
    EXPECT_EQ(CodePageFromWide(CodePage::Ansi, L"ёж\u65E5"), "\xB8\xE6?");
    EXPECT_EQ(WideFromCodePage(CodePage::Ansi, "\xB8\xE6"), L"ёж");
    EXPECT_EQ(CodePageFromWide(CodePage::Utf8, L"ёж\U0001F600"), "ёж\xF0\x9F\x98\x80");
    EXPECT_EQ(WideFromCodePage(CodePage::Utf8, "ёж\xF0\x9F\x98\x80"), L"ёж\U0001F600");
    EXPECT_EQ(WideFromCodePageStrictly(CodePage::Utf8, "ёж"), std::optional<std::wstring>(L"ёж"));
    EXPECT_EQ(WideFromCodePageStrictly(CodePage::Utf8, "\xFF"), std::nullopt);
}

}  // namespace
}  // namespace vorn
