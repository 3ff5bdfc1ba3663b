/*
 * Two tables of cases pin down how FindValue reads and SetValue edits INI text held in memory,
 * with no file on disk involved. A read case expects a value or std::nullopt, so a key that is
 * present but empty stays distinct from a missing one. An edit case passes a list of writes
 * through SetValue and compares the whole resulting text, which also catches changes to lines that
 * no write named. A further rule goes in as a row of a table, and the test bodies stay as they
 * are.
 */
#include <gtest/gtest.h>

#include "IniText.h"

namespace vorn::ini {
namespace {

struct ReadCase {
    const char* name;
    // A std::string rather than a char pointer, so that the text can hold a NUL: NulEndsValue
    // gives the length 12 to keep the bytes after "ab".
    std::string file;
    const char* section;
    const char* key;
    std::optional<std::string> value;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReadCase. Without it a failure would show the struct as raw bytes instead of the case's name.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class FindValueTest : public testing::TestWithParam<ReadCase> {};

TEST_P(FindValueTest, ReadsLikeTheProfileFunctions) {
    EXPECT_EQ(FindValue(GetParam().file, GetParam().section, GetParam().key), GetParam().value);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. Two rules are easy to break here. Only the first section of a name is searched:
// with "[S] j=1 [S] k=2", k is not found. A line such as "[T" without its closing bracket starts
// no section, so the keys after it still belong to the section above.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindValueTest,
    testing::Values(
        ReadCase{"Plain", "[S]\nk=v\n", "S", "k", "v"}, ReadCase{"EmptyFile", "", "S", "k", std::nullopt},
        ReadCase{"MissingSection", "[T]\nk=v\n", "S", "k", std::nullopt},
        ReadCase{"MissingKey", "[S]\nj=v\n", "S", "k", std::nullopt},
        ReadCase{"KeyInOtherSection", "[T]\nk=t\n[S]\nj=v\n", "S", "k", std::nullopt},
        ReadCase{"EmptyValue", "[S]\nk=\n", "S", "k", ""}, ReadCase{"CrLf", "[S]\r\nk=v\r\n", "S", "k", "v"},
        ReadCase{"CrOnly", "[S]\rk=v\rj=w", "S", "j", "w"}, ReadCase{"NoFinalLineEnd", "[S]\nk=v", "S", "k", "v"},
        ReadCase{"NamesIgnoreAsciiCase", "[messageINFO]\nDWID=7\n", "MessageInfo", "dwId", "7"},
        ReadCase{"CyrillicNamesMatchExactlyOnly", "[\xd0\x90]\nk=v\n", "\xd0\xb0", "k", std::nullopt},
        ReadCase{"BlanksAroundNamesAndValue", "  [ S ]  \n \t k \t=  v w \t\n", "S", "k", "v w"},
        ReadCase{"HeaderToLastBracket", "[a]b]\nk=v\n", "a]b", "k", "v"},
        ReadCase{"FirstEqualsSplits", "[S]\nk=a=b\n", "S", "k", "a=b"},
        ReadCase{"LineWithoutEqualsIsNoKey", "[S]\nk\nk=v\n", "S", "k", "v"},
        ReadCase{"NoInlineComments", "[S]\nk=a ; b\n", "S", "k", "a ; b"},
        ReadCase{"DoubleQuotesRemoved", "[S]\nk= \"a b \" \n", "S", "k", "a b "},
        ReadCase{"SingleQuotesRemoved", "[S]\nk='x'\n", "S", "k", "x"},
        ReadCase{"OnePairOnly", "[S]\nk=\"\"x\"\"\n", "S", "k", "\"x\""},
        ReadCase{"MismatchedQuotesKept", "[S]\nk=\"x'\n", "S", "k", "\"x'"},
        ReadCase{"LoneQuoteKept", "[S]\nk=\"\n", "S", "k", "\""},
        ReadCase{"NulEndsValue", std::string("[S]\nk=ab\0cd\n", 12), "S", "k", "ab"},
        ReadCase{"FirstDuplicateKey", "[S]\nk=1\nk=2\n", "S", "k", "1"},
        ReadCase{"FirstDuplicateSection", "[S]\nj=1\n[S]\nk=2\n", "S", "k", std::nullopt},
        ReadCase{"LongValueWhole", "[S]\nk=" + std::string(5000, 'x') + "\n", "S", "k", std::string(5000, 'x')},
        ReadCase{"UnclosedBracketIsNoHeader", "[S]\n [T\nk=v\n", "S", "k", "v"},
        ReadCase{"UnclosedBracketNamesNoSection", "[S]\n[T\nk=v\n", "T", "k", std::nullopt},
        ReadCase{"KeyStartingWithBracket", "[S]\n[x = v\n", "S", "[x", "v"},
        ReadCase{"BlanksAroundAskedNames", "[A]\nk=v\n", " \tA ", "k\t ", "v"},
        ReadCase{"EmptySectionIsAboveFirstHeader", "k=v\n[S]\nj=w\n", "", "k", "v"},
        ReadCase{"EmptySectionEndsAtFirstHeader", "k=v\n[S]\nj=w\n", "", "j", std::nullopt},
        ReadCase{"EmptySectionIsNotAnEmptyHeader", "[S]\n[]\nk=v\n", "", "k", std::nullopt},
        ReadCase{"EmptySectionInFileWithoutHeader", "; c\nk=v", " ", "k", "v"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

struct Write {
    const char* section;
    const char* key;
    const char* value;
};

struct EditCase {
    const char* name;
    std::string before;
    // The order matters: in NewFile the second write creates [MessageInfo] and the third must find
    // it there, or the section would appear twice.
    std::vector<Write> writes;
    std::string after;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class SetValueTest : public testing::TestWithParam<EditCase> {};

TEST_P(SetValueTest, ChangesOnlyTheKey) {
    std::string text = GetParam().before;
    // Each result is the input of the next write, so a case also shows that SetValue can read back
    // what it wrote.
    for (const Write& w : GetParam().writes) text = SetValue(text, w.section, w.key, w.value);
    EXPECT_EQ(text, GetParam().after);
}

// The expected texts fix where a new key lands: straight after the section's last key, so c=3 goes
// between "a=1" and the blank line, and the note above [T] stays with [T]. They also fix the line
// ends. A key added after an unterminated last line leaves the text unterminated ("a=1\nb=2"),
// while a new section ends with a line end, and a CRLF text gets CRLF in its added lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetValueTest,
    testing::Values(
        EditCase{"NewFile",
                 "",
                 {{"SenderType", "Type", "0"}, {"MessageInfo", "a", "1"}, {"MessageInfo", "b", "2"}},
                 "[SenderType]\nType=0\n[MessageInfo]\na=1\nb=2\n"},
        EditCase{"UpdateInPlaceKeepsSpelling", "[s]\n  K = old  \nz=1\n", {{"S", "k", "new"}}, "[s]\n  K = new\nz=1\n"},
        EditCase{"NewKeyAfterLastKey",
                 "[S]\na=1\n\n; note\n[T]\nb=2\n",
                 {{"S", "c", "3"}},
                 "[S]\na=1\nc=3\n\n; note\n[T]\nb=2\n"},
        EditCase{"NewKeyInEmptySection", "[S]\n\n[T]\n", {{"S", "c", "3"}}, "[S]\nc=3\n\n[T]\n"},
        EditCase{"NewKeyAtEndWithoutLineEnd", "[S]\na=1", {{"S", "b", "2"}}, "[S]\na=1\nb=2"},
        EditCase{"NewSectionAfterUnterminatedLine", "[S]\na=1", {{"T", "b", "2"}}, "[S]\na=1\n[T]\nb=2\n"},
        EditCase{"CrLfKept",
                 "[S]\r\na=1\r\n",
                 {{"S", "a", "9"}, {"S", "b", "2"}, {"T", "c", "3"}},
                 "[S]\r\na=9\r\nb=2\r\n[T]\r\nc=3\r\n"},
        EditCase{"FirstDuplicateUpdated", "[S]\na=1\na=2\n[S]\na=3\n", {{"S", "a", "x"}}, "[S]\na=x\na=2\n[S]\na=3\n"},
        EditCase{"UnknownSectionsStay",
                 "; hand comment\n[MULTISEND]\nINFILELIST=a,b\n\n[MessageInfo]\nTxt=\n",
                 {{"MessageInfo", "Txt", "t"}, {"SenderType", "Type", "1"}},
                 "; hand comment\n[MULTISEND]\nINFILELIST=a,b\n\n[MessageInfo]\nTxt=t\n[SenderType]\nType=1\n"},
        EditCase{"ValueAfterNulReplaced", std::string("[S]\na=x\0y\nb=1\n", 14), {{"S", "a", "z"}}, "[S]\na=z\nb=1\n"},
        EditCase{"UnclosedBracketStaysInItsSection",
                 "[S]\n[T\na=1\n[x=2\n",
                 {{"S", "a", "3"}, {"S", "[x", "4"}, {"S", "b", "5"}},
                 "[S]\n[T\na=3\n[x=4\nb=5\n"},
        EditCase{"NamesWrittenTrimmed",
                 "[A]\nk=1\n",
                 {{" A\t", " k ", "2"}, {" B ", "\tn ", "3"}, {"B", "n", "4"}},
                 "[A]\nk=2\n[B]\nn=4\n"},
        EditCase{"EmptySectionUpdatedAndExtended",
                 "k=1\n[S]\nj=2\n",
                 {{"", "k", "3"}, {"", "n", "4"}},
                 "k=3\nn=4\n[S]\nj=2\n"},
        EditCase{"EmptySectionFirstKeyJustAboveHeader", "; c\n\n[S]\n", {{"", "n", "1"}}, "; c\n\nn=1\n[S]\n"},
        EditCase{"EmptySectionInNewFile", "", {{"", "n", "1"}, {"S", "k", "2"}}, "n=1\n[S]\nk=2\n"},
        EditCase{"EmptySectionAfterUnterminatedLine", "; c", {{"", "n", "1"}}, "; c\nn=1"}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn::ini
