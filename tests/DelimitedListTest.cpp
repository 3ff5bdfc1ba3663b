/*
 * Checks how a list text is split into items and how one item is picked by its index. A table of
 * cases drives SplitDelimitedList, direct calls check GetListItem, and SplitListCache is compared
 * with both, so its expected values follow from them and are not written out again.
 */
#include <gtest/gtest.h>

#include "DelimitedList.h"

namespace vorn {
namespace {

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> items;
};
// Names the case in GoogleTest's messages, which would otherwise print its raw fields.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitDelimitedListTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitDelimitedListTest, SplitsLikeTheListRule) {
    EXPECT_EQ(SplitDelimitedList(GetParam().text), GetParam().items);
}

// An empty item needs a comma next to it: "a," gives "a" and "", but "a, " gives "a" alone,
// because the blank after the comma leaves no last item. A closing quote ends its item even with
// text right behind it, so "ab"cd is two items. The control character literal is written in pieces
// because "\x01b" would read the b as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitDelimitedListTest,
    testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"OnlySpace", " \t\r\n", {}}, SplitCase{"Single", "5", {"5"}},
                    SplitCase{"ThreeItems", "0,1,2", {"0", "1", "2"}},
                    SplitCase{"BlankSeparates", "ab cd", {"ab", "cd"}},
                    SplitCase{"SpacesAroundCommas", "  a ,  b  ", {"a", "b"}},
                    SplitCase{"ControlCharsAreSpace",
                              "a\x01"
                              "b\x1f"
                              "c",
                              {"a", "b", "c"}},
                    SplitCase{"HighBytesAreOrdinary", "\xd0\x90\xa0,\xff", {"\xd0\x90\xa0", "\xff"}},
                    SplitCase{"EmptyBetweenCommas", "a,,b", {"a", "", "b"}}, SplitCase{"LeadingComma", ",a", {"", "a"}},
                    SplitCase{"TrailingComma", "a,", {"a", ""}}, SplitCase{"TrailingCommaThenBlank", "a, ", {"a"}},
                    SplitCase{"OnlyComma", ",", {"", ""}}, SplitCase{"Quoted", "\"a b\",c", {"a b", "c"}},
                    SplitCase{"QuotedComma", "\"x,y\"", {"x,y"}},
                    SplitCase{"DoubledQuote", "\"say \"\"hi\"\"\"", {"say \"hi\""}},
                    SplitCase{"EmptyQuoted", "\"\",a", {"", "a"}},
                    SplitCase{"TextAfterClosingQuote", "\"ab\"cd,e", {"ab", "cd", "e"}},
                    SplitCase{"QuoteInsideUnquoted", "a\"b,c", {"a\"b", "c"}},
                    SplitCase{"UnclosedQuoteTakesTheRest", "a,\"b, c", {"a", "b, c"}},
                    SplitCase{"UnclosedQuoteWithDoubled", "\"x\"\"y", {"x\"y"}},
                    SplitCase{"NulIsOrdinary", std::string("a\0b,c", 5), {std::string("a\0b", 3), "c"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// An index outside the list, 3 or -1 for three items, gives back the whole text, not an empty one.
TEST(GetListItemTest, PicksTheItemOrKeepsTheWholeText) {
    EXPECT_EQ(GetListItem("0,1,2", 0), "0");
    EXPECT_EQ(GetListItem("0,1,2", 2), "2");
    EXPECT_EQ(GetListItem("0,1,2", 3), "0,1,2");
    EXPECT_EQ(GetListItem("0,1,2", -1), "0,1,2");
    EXPECT_EQ(GetListItem("5", 2), "5");
    EXPECT_EQ(GetListItem("", 0), "");
    EXPECT_EQ(GetListItem("ok fail", 0), "ok");
}

// A batch's list split once gives each item as a split for every message would, and a text
// that changes meanwhile is split anew.
TEST(SplitListCacheTest, GivesWhatGetListItemGives) {
    SplitListCache cache;
    // The order matters: the same text is asked for repeatedly, then others take its place, then
    // it returns, so a split kept for the wrong text would show.
    const std::vector<std::pair<std::string, std::int32_t>> asked{
        {"0,1,2", 0}, {"0,1,2", 2}, {"0,1,2", 3}, {"0,1,2", -1}, {"a", 0}, {"a", 1}, {"", 0}, {"0,1,2", 1}, {"x y", 1}};
    for (const auto& [text, index] : asked) {
        EXPECT_EQ(cache.Item(text, index), GetListItem(text, index)) << text << " at " << index;
        // At tells a missing item apart, where Item falls back to the text: for "a" at 1, Item
        // gives "a" and At gives nothing.
        EXPECT_EQ(cache.At(text, index).has_value(),
                  index >= 0 && static_cast<std::size_t>(index) < SplitDelimitedList(text).size());
    }
}

}  // namespace
}  // namespace vorn
