// What the POSIX store does beyond the tool's own operations: the file's permissions,
// links and folder.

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

}  // namespace
}  // namespace vorn
