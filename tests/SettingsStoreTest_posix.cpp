// What the POSIX store does beyond the tool's own operations: the file's permissions,
// links and folder.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "MarkedText.h"
#include "SettingsStore.h"
#include "TempFolder.h"
#include "VornError.h"

namespace vorn {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

constexpr const char* kFile = "./VornSender.ini";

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

// Text in a UTF-16LE file is UTF-8 to the tool; what UTF-16LE cannot hold is refused.
TEST(SettingsStoreTest, Utf16LeFileHoldsUtf8Text) {
    TempFolder folder;
    const std::string pe = "\x1F\x04";  // П
    WriteFile(kFile, test::WithMark(test::kUtf16LeMark, "[S]\r\nk=") + pe + test::Utf16Le("\r\n"));
    EXPECT_EQ(OpenSettingsStore(kFile).ReadString("S", "k", "?"), "\xD0\x9F");
    OpenSettingsStore(kFile).WriteString("S", "j", "\xD0\xB0");  // а
    const std::string before = ReadFile(kFile);
    EXPECT_EQ(before, test::WithMark(test::kUtf16LeMark, "[S]\r\nk=") + pe + test::Utf16Le("\r\nj=") + "\x30\x04" +
                          test::Utf16Le("\r\n"));
    try {
        OpenSettingsStore(kFile).WriteString("S", "k", "\xCF\xF0\xE8");  // ANSI bytes, no UTF-8
        FAIL() << "the write was not refused";
    } catch (const VornError& e) {
        EXPECT_STREQ(e.what(), "Unable to write to ./VornSender.ini");
    }
    EXPECT_EQ(ReadFile(kFile), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

// Without a mark the tool cannot tell UTF-16 text: its bytes stay, and what is written
// is written in 8 bits after them.
TEST(SettingsStoreTest, Utf16FileWithoutMarkKeepsItsBytes) {
    TempFolder folder;
    const std::string unmarked = test::Utf16Le("[S]\r\nk=1\r\n");
    WriteFile(kFile, unmarked);
    OpenSettingsStore(kFile).WriteString("S", "k", "2");
    const std::string after = ReadFile(kFile);
    EXPECT_TRUE(after.starts_with(unmarked)) << testing::PrintToString(after);
    EXPECT_NE(after.find("[S]\rk=2\r", unmarked.size()), std::string::npos) << testing::PrintToString(after);
}

}  // namespace
}  // namespace vorn
