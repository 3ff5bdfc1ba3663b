#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SettingsStore.h"
#include "TempFolder.h"
#include "VornError.h"

namespace vorn {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

constexpr const char* kFile = "./VornSender.ini";

struct RoundTripCase {
    const char* name;
    std::string value;
    std::string line;  // how the value stands in the file
};
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class StoreRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(StoreRoundTripTest, ValueReadsBackByteForByte) {
    TempFolder folder;
    {
        SettingsStore store = OpenSettingsStore(kFile);
        store.WriteString("MessageInfo", "Txt", GetParam().value);
        store.WriteString("MessageInfo", "after", "kept");
    }
    EXPECT_EQ(ReadFile(kFile), "[MessageInfo]\n" + GetParam().line + "\nafter=kept\n");
    SettingsStore store = OpenSettingsStore(kFile);
    EXPECT_EQ(store.ReadString("MessageInfo", "Txt", "?"), GetParam().value);
    EXPECT_EQ(store.ReadString("MessageInfo", "after", "?"), "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoreRoundTripTest,
    testing::Values(
        RoundTripCase{"Plain", "abc", "Txt=abc"},
        RoundTripCase{"Empty", "", "Txt="},
        RoundTripCase{"Cyrillic", "Привет, мир", "Txt=Привет, мир"},
        RoundTripCase{"PunctuationStaysPlain", "a=b ; [c] \"d\" 'e' \\n", "Txt=a=b ; [c] \"d\" 'e' \\n"},
        RoundTripCase{"LineBreaks", "one\r\ntwo\nthree\r", "Txt=\"\"one\\r\\ntwo\\nthree\\r\"\""},
        RoundTripCase{"LineBreakWithBackslash", "C:\\new\nx", "Txt=\"\"C:\\\\new\\nx\"\""},
        RoundTripCase{"SectionInjection", "x\n[SenderType]\nType=5", "Txt=\"\"x\\n[SenderType]\\nType=5\"\""},
        RoundTripCase{"OuterBlanks", " \tpadded ", "Txt=\"\" \tpadded \"\""},
        RoundTripCase{"WrappedInDoubleQuotes", "\"q\"", "Txt=\"\"\"q\"\"\""},
        RoundTripCase{"WrappedInSingleQuotes", "'q'", "Txt=\"\"'q'\"\""},
        RoundTripCase{"TwoQuotes", "\"\"", "Txt=\"\"\"\"\"\""},
        RoundTripCase{"NulByte", std::string("a\0b", 3), "Txt=\"\"a\\0b\"\""},
        RoundTripCase{"LongerThan2047", std::string(3000, 'z'), "Txt=" + std::string(3000, 'z')}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST(SettingsStoreTest, MissingFileSectionOrKeyGiveTheDefault) {
    TempFolder folder;
    EXPECT_EQ(OpenSettingsStore(kFile).ReadString("S", "k", "dflt"), "dflt");
    WriteFile(kFile, "[S]\nk=1\n");
    EXPECT_EQ(OpenSettingsStore(kFile).ReadString("T", "k", "dflt"), "dflt");
    EXPECT_EQ(OpenSettingsStore(kFile).ReadString("S", "j", "dflt"), "dflt");
    EXPECT_FALSE(std::filesystem::exists("VornSender.ini.tmp"));
}

TEST(SettingsStoreTest, WriteKeepsPermissionsLineEndsAndLeavesNoTemporaryFile) {
    TempFolder folder;
    WriteFile(kFile, "; mine\r\n[S]\r\nk=1\r\n");
    ::chmod(kFile, 0640);
    {
        SettingsStore store = OpenSettingsStore(kFile);
        store.WriteString("S", "k", "2");
        store.WriteInteger("T", "n", -7);
    }
    EXPECT_EQ(ReadFile(kFile), "; mine\r\n[S]\r\nk=2\r\n[T]\r\nn=-7\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(kFile, &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST(SettingsStoreTest, SymbolicLinkStaysALink) {
    TempFolder folder;
    WriteFile("real.ini", "[S]\nk=1\n");
    std::filesystem::create_symlink("real.ini", "VornSender.ini");
    OpenSettingsStore(kFile).WriteString("S", "k", "2");
    EXPECT_TRUE(std::filesystem::is_symlink("VornSender.ini"));
    EXPECT_EQ(ReadFile("real.ini"), "[S]\nk=2\n");
}

void ExpectWriteRefused() {
    SettingsStore store = OpenSettingsStore(kFile);
    try {
        store.WriteString("S", "k", "2");
        FAIL() << "the write was not refused";
    } catch (const VornError& e) {
        EXPECT_STREQ(e.what(), "Unable to write to ./VornSender.ini");
    }
}

TEST(SettingsStoreFailureTest, FileWithoutWritePermissionIsReadOnlyEvenForRoot) {
    TempFolder folder;
    WriteFile(kFile, "[S]\nk=1\n");
    ::chmod(kFile, 0444);
    ExpectWriteRefused();
    EXPECT_EQ(ReadFile(kFile), "[S]\nk=1\n");
}

TEST(SettingsStoreFailureTest, FileNameThatIsAFolder) {
    TempFolder folder;
    std::filesystem::create_directory("VornSender.ini");
    ExpectWriteRefused();
    EXPECT_TRUE(std::filesystem::is_directory("VornSender.ini"));
}

// Root may write anywhere, so the unwritable folder is tried by an unprivileged child.
TEST(SettingsStoreFailureTest, FolderTheToolCannotWrite) {
    TempFolder folder;
    WriteFile(kFile, "[S]\nk=1\n");
    ::chmod(kFile, 0666);
    ::chmod(".", 0555);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        try {
            OpenSettingsStore(kFile).WriteString("S", "k", "2");
        } catch (const VornError& e) {
            ::_exit(std::string(e.what()) == "Unable to write to ./VornSender.ini" ? 0 : 2);
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(".", 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not refused, 2: wrong message, 3: could not drop root";
    EXPECT_EQ(ReadFile(kFile), "[S]\nk=1\n");
}

}  // namespace
}  // namespace vorn
