// The store as the tool uses it. The same cases run against each platform's own store,
// so both write the same files and read the same values.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "StoreExpectations.h"
#include "MarkedText.h"
#include "SettingsStore.h"
#include "TempFolder.h"
#include "TestPlatform.h"
#include "VornError.h"

namespace vorn {
namespace {

using test::InNewFileLineEnds;
using test::kRefusedWriteMessage;
using test::kUtf16LeMark;
using test::kUtf8Mark;
using test::MakeReadOnly;
using test::ReadFile;
using test::TempFolder;
using test::WithMark;
using test::WriteFile;

// The cases reach the file both by this name and as VornSender.ini in the working folder, so the
// two have to name the same file. A TempFolder comes first in each test for that reason.
const std::string kFile = DefaultSettingsFileName();

// What the test's folder holds, hidden files too, sorted.
std::vector<std::string> FolderNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so only a sorted list can be compared with an expected
    // one.
    std::sort(names.begin(), names.end());
    return names;
}

struct RoundTripCase {
    // Also the suffix of the test's name, so it must be unique in the suite and made of letters
    // and digits.
    const char* name;
    std::string value;
    std::string line;  // how the value stands in the file
};
// GoogleTest finds this through the argument's type, so it has to stay in the same namespace.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class StoreRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

// The value goes in ahead of a second key, so a value that spilled over its line would damage
// "after" as well. The file is checked as bytes first and then through a fresh store, which has to
// get the value from the file.
TEST_P(StoreRoundTripTest, ValueReadsBackByteForByte) {
    TempFolder folder;
    {
        // The block ends this store before the file is examined, so the bytes compared are those
        // it leaves behind.
        SettingsStore store = OpenSettingsStore(kFile);
        store.WriteString("MessageInfo", "Txt", GetParam().value);
        store.WriteString("MessageInfo", "after", "kept");
    }
    EXPECT_EQ(ReadFile("VornSender.ini"), InNewFileLineEnds("[MessageInfo]\n" + GetParam().line + "\nafter=kept\n"));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"VornSender.ini"}) << "no temporary file is left";
    SettingsStore store = OpenSettingsStore(kFile);
    EXPECT_EQ(store.ReadString("MessageInfo", "Txt", "?"), GetParam().value);
    EXPECT_EQ(store.ReadString("MessageInfo", "after", "?"), "kept");
}

// A value stands as it is unless a line break, a NUL, an outer blank or surrounding quotes would
// spoil it; then it goes between doubled quotes with its breaks, NULs and backslashes escaped. So
// C:\new, a line feed and x become ""C:\\new\nx"", while the backslash in the punctuation case
// stays single. "q" ends up with three quotes on each side. Unescaped, the injected [SenderType]
// would start a real section. The NUL case passes its length, 3, because a plain literal would end
// at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Values, StoreRoundTripTest,
    testing::Values(RoundTripCase{"Plain", "abc", "Txt=abc"}, RoundTripCase{"Empty", "", "Txt="},
                    RoundTripCase{"Cyrillic", "Привет, мир", "Txt=Привет, мир"},
                    RoundTripCase{"PunctuationStaysPlain", "a=b ; [c] \"d\" 'e' \\n", "Txt=a=b ; [c] \"d\" 'e' \\n"},
                    RoundTripCase{"LineBreaks", "one\r\ntwo\nthree\r", "Txt=\"\"one\\r\\ntwo\\nthree\\r\"\""},
                    RoundTripCase{"LineBreakWithBackslash", "C:\\new\nx", "Txt=\"\"C:\\\\new\\nx\"\""},
                    RoundTripCase{"SectionInjection", "x\n[SenderType]\nType=5",
                                  "Txt=\"\"x\\n[SenderType]\\nType=5\"\""},
                    RoundTripCase{"OuterBlanks", " \tpadded ", "Txt=\"\" \tpadded \"\""},
                    RoundTripCase{"WrappedInDoubleQuotes", "\"q\"", "Txt=\"\"\"q\"\"\""},
                    RoundTripCase{"WrappedInSingleQuotes", "'q'", "Txt=\"\"'q'\"\""},
                    RoundTripCase{"TwoQuotes", "\"\"", "Txt=\"\"\"\"\"\""},
                    RoundTripCase{"NulByte", std::string("a\0b", 3), "Txt=\"\"a\\0b\"\""},
                    RoundTripCase{"Exactly2047", std::string(2047, 'y'), "Txt=" + std::string(2047, 'y')},
                    RoundTripCase{"LongerThan2047", std::string(3000, 'z'), "Txt=" + std::string(3000, 'z')},
                    RoundTripCase{"LongerThan4095", std::string(9000, 'w'), "Txt=" + std::string(9000, 'w')}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

struct Lookup {
    const char* section;
    const char* key;
    const char* value;  // kMissing for none
};
struct Write {
    const char* section;
    const char* key;
    const char* value;
};
// Passed as the default, so it shows up only when a key is not found; no case may use it as a real
// value.
constexpr const char* kMissing = "<missing>";

// A file as a tester may save it by hand, laid out as the profile functions lay a file
// out (CRLF, no blank lines, no blanks around "="), so that both stores give the same bytes.
struct HandFileCase {
    const char* name;
    std::string file;
    // Looked up before any write, so they describe the file as it was saved by hand.
    std::vector<Lookup> reads;
    std::vector<Write> writes;  // through one store, as a save makes them
    // The whole file, byte for byte: lines that no write names have to come through unchanged.
    std::string after;
};
void PrintTo(const HandFileCase& c, std::ostream* os) { *os << c.name; }

class StoreHandFileTest : public testing::TestWithParam<HandFileCase> {};

// Each read opens a store of its own, while the writes share one, so a later write has to cope
// with what an earlier one changed. Reading back uses the names exactly as they were asked for,
// blanks included. A case should therefore write a key only once, since the check expects every
// listed value to be there at the end.
TEST_P(StoreHandFileTest, FindsTheSameKeysAndWritesTheSameFile) {
    TempFolder folder;
    WriteFile(kFile, GetParam().file);
    for (const Lookup& r : GetParam().reads)
        EXPECT_EQ(OpenSettingsStore(kFile).ReadString(r.section, r.key, kMissing), r.value)
            << r.section << "/" << r.key;
    {
        SettingsStore store = OpenSettingsStore(kFile);
        for (const Write& w : GetParam().writes) store.WriteString(w.section, w.key, w.value);
    }
    EXPECT_EQ(ReadFile(kFile), GetParam().after);
    SettingsStore store = OpenSettingsStore(kFile);
    for (const Write& w : GetParam().writes)
        EXPECT_EQ(store.ReadString(w.section, w.key, kMissing), w.value) << w.section << "/" << w.key;
}

// In the first case [T has no closing bracket, so k=1 below it still belongs to S, T does not
// exist, and [x=2 is a key named "[x". The marked files keep their mark, and a new section N goes
// at the end. Asking for " A " and " k " finds [A] and k and leaves their spelling alone; only
// names new to the file depend on NewNameInFile. For section "", the new n=4 goes just before [S],
// because at the end of the file it would belong to S.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreHandFileTest,
    testing::Values(
        // A line with an unclosed '[' is a line of the section above: a key line when it holds '='.
        HandFileCase{"UnclosedBracketIsNoHeader",
                     "[S]\r\n[T\r\nk=1\r\n[x=2\r\n[U]\r\nk=3\r\n",
                     {{"S", "k", "1"}, {"T", "k", kMissing}, {"S", "[x", "2"}, {"U", "k", "3"}},
                     {{"S", "k", "4"}, {"S", "[x", "5"}},
                     "[S]\r\n[T\r\nk=4\r\n[x=5\r\n[U]\r\nk=3\r\n"},
        HandFileCase{"Utf8Mark",
                     WithMark(kUtf8Mark, "[S]\r\nk=1\r\n[T]\r\nj=2\r\n"),
                     {{"S", "k", "1"}, {"T", "j", "2"}},
                     {{"S", "k", "3"}, {"N", "n", "4"}},
                     WithMark(kUtf8Mark, "[S]\r\nk=3\r\n[T]\r\nj=2\r\n[N]\r\nn=4\r\n")},
        HandFileCase{"Utf16LeMark",
                     WithMark(kUtf16LeMark, "[S]\r\nk=1\r\n[T]\r\nj=2\r\n"),
                     {{"S", "k", "1"}, {"T", "j", "2"}},
                     {{"S", "k", "3"}, {"N", "n", "4"}},
                     WithMark(kUtf16LeMark, "[S]\r\nk=3\r\n[T]\r\nj=2\r\n[N]\r\nn=4\r\n")},
        HandFileCase{
            "BlanksAroundAskedNames",
            "[A]\r\nk=1\r\n",
            {{" A ", "k ", "1"}, {"\tA", " k\t", "1"}},
            {{" A ", " k ", "2"}, {" B\t", "\tn ", "3"}},
            "[A]\r\nk=2\r\n[" + test::NewNameInFile(" B\t") + "]\r\n" + test::NewNameInFile("\tn ") + "=3\r\n"},
        // Section "" is the lines above the first header.
        HandFileCase{"KeysAboveTheFirstHeader",
                     "k=1\r\n[S]\r\nj=2\r\n",
                     {{"", "k", "1"}, {"", "j", kMissing}},
                     {{"", "k", "3"}, {"", "n", "4"}},
                     "k=3\r\nn=4\r\n[S]\r\nj=2\r\n"},
        HandFileCase{"FirstKeyAboveTheFirstHeader",
                     "; top\r\n[S]\r\nj=2\r\n",
                     {{"", "j", kMissing}},
                     {{"", "n", "4"}},
                     "; top\r\nn=4\r\n[S]\r\nj=2\r\n"}),
    [](const testing::TestParamInfo<HandFileCase>& info) { return std::string(info.param.name); });

TEST(SettingsStoreTest, MissingFileSectionOrKeyGiveTheDefault) {
    TempFolder folder;
    EXPECT_EQ(OpenSettingsStore(kFile).ReadString("S", "k", "dflt"), "dflt");
    WriteFile(kFile, "[S]\nk=1\n");
    // S does hold a k, so this also shows that a lookup stays within the section asked for.
    EXPECT_EQ(OpenSettingsStore(kFile).ReadString("T", "k", "dflt"), "dflt");
    EXPECT_EQ(OpenSettingsStore(kFile).ReadString("S", "j", "dflt"), "dflt");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"VornSender.ini"}) << "a read leaves no file behind";
}

TEST(SettingsStoreTest, EmptyValueIsNotAMissingKey) {
    TempFolder folder;
    // One key has nothing after its "=" and the other a single pair of quotes, which reading
    // strips. Both exist, so the default must not appear.
    WriteFile(kFile, "[S]\nk=\nq=\"\"\n");
    SettingsStore store = OpenSettingsStore(kFile);
    EXPECT_EQ(store.ReadString("S", "k", "dflt"), "");
    EXPECT_EQ(store.ReadString("S", "q", "dflt"), "");
    EXPECT_EQ(store.ReadString("S", "missing", "dflt"), "dflt");
}

// Either platform's file, with its own line ends, reads the same on this one, also once
// this platform has written to it.
TEST(SettingsStoreTest, ReadsTheFileOfEitherPlatform) {
    for (const std::string eol : {"\n", "\r\n"}) {
        TempFolder folder;
        // The \r\n inside Txt is an escape spelled in four characters, not a line end of the file,
        // so it reads as CR LF whichever eol the loop uses.
        WriteFile(kFile, "[SenderType]" + eol + "Type=1" + eol + "[MessageInfo]" + eol + "Txt=\"\"a\\r\\nb\"\"" + eol +
                             "dwId=7" + eol);
        // The write comes before the reads, so they see a file begun with one kind of line end and
        // then changed by this platform.
        OpenSettingsStore(kFile).WriteString("MessageInfo", "dwId", "8");
        SettingsStore store = OpenSettingsStore(kFile);
        EXPECT_EQ(store.ReadString("SenderType", "Type", "?"), "1");
        EXPECT_EQ(store.ReadString("MessageInfo", "Txt", "?"), "a\r\nb");
        EXPECT_EQ(store.ReadString("MessageInfo", "dwId", "?"), "8");
    }
}

// A long value is kept whole or the write is refused with the file untouched; a long
// value written by hand reads back whole on either platform.
TEST(SettingsStoreTest, LongValueIsKeptWholeOrRefused) {
    for (const std::size_t length : {32765u, 32766u, 32767u, 65536u, 100000u}) {
        TempFolder folder;
        // The two end marks make a cut at either end visible. They count towards the length: 32765
        // is "<", 32763 times x, and ">".
        const std::string value = "<" + std::string(length - 2, 'x') + ">";
        // The limit differs by platform, so the same lengths may be kept on one and refused on
        // another.
        const bool kept = length <= test::kLongestKeptValue;
        {
            SettingsStore store = OpenSettingsStore(kFile);
            // Written first, to show that a refused write does not cost the file an earlier key.
            store.WriteString("S", "before", "1");
            try {
                store.WriteString("S", "Txt", value);
                // Reached only when the write did not throw, so exactly one of the two
                // expectations runs for each length.
                EXPECT_TRUE(kept) << length << " was written, not refused";
            } catch (const VornError& e) {
                EXPECT_FALSE(kept) << length << " was refused";
                EXPECT_STREQ(e.what(), kRefusedWriteMessage);
            }
        }
        EXPECT_EQ(OpenSettingsStore(kFile).ReadString("S", "Txt", "missing"), kept ? value : "missing") << length;
        EXPECT_EQ(OpenSettingsStore(kFile).ReadString("S", "before", "?"), "1");

        // Written past the store, so the limit on writes does not apply and all the lengths must
        // read back whole. The key after it shows that the long line ends where it should.
        WriteFile(kFile, "[S]\r\nTxt=" + value + "\r\nafter=2\r\n");
        SettingsStore store = OpenSettingsStore(kFile);
        EXPECT_EQ(store.ReadString("S", "Txt", "?"), value) << length;
        EXPECT_EQ(store.ReadString("S", "after", "?"), "2");
    }
}

// Opening stays outside the expectation: only the write may throw, even when the file is read-only
// or its name belongs to a folder. Callers check afterwards that what was there is unchanged.
void ExpectWriteRefused() {
    SettingsStore store = OpenSettingsStore(kFile);
    test::ExpectVornError([&] { store.WriteString("S", "k", "2"); }, kRefusedWriteMessage);
}

// Run by root on Linux, and by an unprivileged user under Wine, which as root ignores the attribute.
TEST(SettingsStoreFailureTest, ReadOnlyFileRefusesTheWrite) {
    TempFolder folder;
    WriteFile(kFile, "[S]\nk=1\n");
    // The content has to go in first, while the file can still be written.
    MakeReadOnly(kFile);
    ExpectWriteRefused();
    EXPECT_EQ(ReadFile(kFile), "[S]\nk=1\n");
    // Only writing is refused; the old value can still be read.
    EXPECT_EQ(OpenSettingsStore(kFile).ReadString("S", "k", "?"), "1");
}

TEST(SettingsStoreFailureTest, FileNameThatIsAFolder) {
    TempFolder folder;
    std::filesystem::create_directory("VornSender.ini");
    ExpectWriteRefused();
    // The refused write must neither remove the folder nor put a file in its place.
    EXPECT_TRUE(std::filesystem::is_directory("VornSender.ini"));
}

}  // namespace
}  // namespace vorn
