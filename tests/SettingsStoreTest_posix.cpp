// What the POSIX store does beyond the tool's own operations: the file's permissions,
// links and folder.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "StoreExpectations.h"
#include "MarkedText.h"
#include "SettingsStore.h"
#include "FileWriteError.h"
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

// A settings file that is a link in links/, to target/real.ini. In a sticky,
// world-writable folder anyone can plant such a link, so the store follows one there
// only when it belongs to the user the tool runs as or to the folder's owner; a link it
// may not follow is a file it can neither read nor write. Root's folders hold the link
// and its target; the target's folder is open to all, so that only the rule stops
// either user.
constexpr uid_t kRoot = 0;
constexpr uid_t kNobody = 65534;
constexpr uid_t kSomeoneElse = 65533;

struct LinkCase {
    const char* name;
    mode_t linkFolderMode;
    uid_t linkOwner;
    uid_t toolUser;
    bool followed;
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class SymbolicLinkTest : public testing::TestWithParam<LinkCase> {};

// In the tool's user's own process: 0 when the load and the save did as the case says.
int LoadAndSaveThroughTheLink(bool followed) {
    if (OpenSettingsStore(kFile).ReadString("S", "k", "default") != (followed ? "1" : "default")) return 1;
    try {
        OpenSettingsStore(kFile).WriteString("S", "k", "2");
        return followed ? 0 : 2;
    } catch (const VornError& e) {
        return !followed && std::string(e.what()) == "Unable to write to ./VornSender.ini" ? 0 : 3;
    }
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

TEST_P(SymbolicLinkTest, FollowedOnlyWhereTheRuleAllows) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving the link to another user needs root";
    const LinkCase& c = GetParam();
    TempFolder folder;
    ::chmod(".", 0755);
    std::filesystem::create_directory("links");
    std::filesystem::create_directory("target");
    ::chmod("links", c.linkFolderMode);
    ::chmod("target", 0777);
    WriteFile("target/real.ini", "[S]\nk=1\n");
    const mode_t targetMode = c.toolUser == kRoot ? 0600 : 0666;
    ::chmod("target/real.ini", targetMode);
    std::filesystem::create_symlink("../target/real.ini", "links/VornSender.ini");
    ASSERT_EQ(::lchown("links/VornSender.ini", c.linkOwner, c.linkOwner), 0);

    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir("links") != 0) ::_exit(4);
        if (c.toolUser != kRoot && (::setgid(c.toolUser) != 0 || ::setuid(c.toolUser) != 0)) ::_exit(5);
        ::_exit(LoadAndSaveThroughTheLink(c.followed));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: wrong value loaded, 2: save not refused, 3: save failed or wrong message, "
                                         "4, 5: could not become the tool's user";

    EXPECT_TRUE(std::filesystem::is_symlink("links/VornSender.ini"));
    EXPECT_EQ(std::filesystem::read_symlink("links/VornSender.ini"), "../target/real.ini");
    EXPECT_EQ(ReadFile("target/real.ini"), c.followed ? "[S]\nk=2\n" : "[S]\nk=1\n");
    struct stat st {};
    ASSERT_EQ(::stat("target/real.ini", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, targetMode);
    if (!c.followed) {
        EXPECT_EQ(st.st_uid, kRoot);
    }
    EXPECT_EQ(Names("links"), std::vector<std::string>{"VornSender.ini"}) << "a temporary file was left";
    EXPECT_EQ(Names("target"), std::vector<std::string>{"real.ini"}) << "a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(
    Links, SymbolicLinkTest,
    testing::Values(LinkCase{"AnothersLinkInASharedFolderRefusedToRoot", 01777, kNobody, kRoot, false},
                    LinkCase{"AnothersLinkInASharedFolderRefusedToAUser", 01777, kSomeoneElse, kNobody, false},
                    LinkCase{"OwnLinkInASharedFolder", 01777, kNobody, kNobody, true},
                    LinkCase{"FolderOwnersLinkInASharedFolder", 01777, kRoot, kNobody, true},
                    LinkCase{"AnothersLinkInAnOrdinaryFolder", 0755, kNobody, kRoot, true},
                    LinkCase{"AnothersLinkInAWorldWritableFolderWithoutStickyBit", 0777, kSomeoneElse, kNobody, true}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// A folder the user may not write in, which a replace through a temporary file needs:
// a file there that the user may write is written in place, as the profile functions
// write it; one the user may not is refused, saying why. Root may write anywhere, so an
// unprivileged child tries.
TEST(SettingsStoreFailureTest, FolderTheToolCannotWrite) {
    TempFolder folder;
    struct Case {
        mode_t fileMode;
        int exitCode;  // 0 written, 1 refused for want of permission
        const char* after;
    };
    for (const Case& c : {Case{0666, 0, "[S]\nk=2\n"}, Case{0644, 1, "[S]\nk=1\n"}}) {
        SCOPED_TRACE(c.fileMode);
        WriteFile(kFile, "[S]\nk=1\n");
        ::chmod(kFile, c.fileMode);
        ::chmod(".", 0555);
        const pid_t child = ::fork();
        if (child == 0) {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
            try {
                OpenSettingsStore(kFile).WriteString("S", "k", "2");
            } catch (const FileWriteError& e) {
                ::_exit(std::string(e.what()) == "Unable to write to ./VornSender.ini" &&
                                e.Failure().reason == WriteReason::NoPermission
                            ? 1
                            : 2);
            }
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ::chmod(".", 0755);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << "2: refused with the wrong words, 3: could not drop root";
        EXPECT_EQ(ReadFile(kFile), c.after);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
    }
}

// Why a write failed, and where the file is, for the tester to mend it.
TEST(SettingsStoreFailureTest, RefusalSaysWhyAndWhere) {
    TempFolder folder;
    WriteFile(kFile, "[S]\nk=1\n");
    ::chmod(kFile, 0444);
    const std::string where = (std::filesystem::current_path() / "VornSender.ini").string();
    try {
        OpenSettingsStore(kFile).WriteString("S", "k", "2");
        ADD_FAILURE() << "written";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(e.Failure().reason, WriteReason::ReadOnlyFile);
        EXPECT_EQ(e.FullPath(), where);
    }
    // The working folder itself gone (removed by another program): its name as given.
    std::filesystem::create_directory("gone");
    std::filesystem::current_path("gone");
    std::filesystem::remove(std::filesystem::current_path());
    try {
        OpenSettingsStore(kFile).WriteString("S", "k", "2");
        ADD_FAILURE() << "written";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(e.Failure().reason, WriteReason::FolderGone) << e.Failure().systemText;
        EXPECT_EQ(e.FullPath(), "./VornSender.ini");
    }
    std::filesystem::current_path(folder.Path());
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
    test::ExpectVornError([] { OpenSettingsStore(kFile).WriteString("S", "k", "\xCF\xF0\xE8"); },  // ANSI, no UTF-8
                          "Unable to write to ./VornSender.ini");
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
