// What a save does when the disk or a rival program gets in the way, through a seam in
// the store's system calls: the file is never left truncated or half-written.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "StoreExpectations.h"
#include "FieldCatalogue.h"
#include "MessageRecord.h"
#include "PosixFileCalls.h"
#include "SettingsKeys.h"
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
constexpr int kKeysBeforeFault = 4;  // "Type" and the first three fields

enum class Step {
    None,
    CreateTemp,
    Write,
    ShortWriteThenFull,
    CloseTemp,
    CopyPermissions,
    Rename,
    Fsync,
    RivalReplaces,
    RivalDeletes
};

// Passes every call through until the save has written kKeysBeforeFault keys, then
// makes the chosen step fail once. Notes what reaches the disk, in order, each step by
// the name of the file it went to: a write (once for the writes in a row to one file),
// an fsync, a rename by the name it renamed.
class FaultyCalls final : public PosixFileCalls {
public:
    explicit FaultyCalls(Step step) : step_(step) {}

    std::vector<std::string> diskSteps;

    int OpenAt(int folder, const char* name, int flags, mode_t mode) override {
        if ((flags & O_CREAT) && Fire(Step::CreateTemp)) return Fail(ENOSPC);
        const int fd = PosixFileCalls::OpenAt(folder, name, flags, mode);
        if (flags & O_CREAT) tempFd_ = fd;
        if (fd >= 0) opened_[fd] = name;
        return fd;
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (diskSteps.empty() || diskSteps.back() != "write " + opened_[fd])
            diskSteps.push_back("write " + opened_[fd]);
        if (Fire(Step::Write)) return Fail(ENOSPC);
        if (Armed() && step_ == Step::ShortWriteThenFull && !fired_) {
            if (shortDone_) return fired_ = true, Fail(ENOSPC);
            shortDone_ = true;
            return PosixFileCalls::Write(fd, data, size / 2);
        }
        return PosixFileCalls::Write(fd, data, size);
    }
    // A rival strikes once the temporary file is written: after the store has read the
    // settings file and before it looks at it again to rename.
    int Close(int fd) override {
        const int rc = PosixFileCalls::Close(fd);
        opened_.erase(fd);
        if (fd != tempFd_) return rc;
        tempFd_ = -1;
        if (Fire(Step::CloseTemp)) return Fail(EIO);
        if (Fire(Step::RivalDeletes)) std::remove(kFile);
        if (Fire(Step::RivalReplaces)) {
            WriteFile("rival.ini", "[Rival]\nkept=yes\n");
            std::rename("rival.ini", kFile);
        }
        return rc;
    }
    int Fchmod(int fd, mode_t mode) override {
        return Fire(Step::CopyPermissions) ? Fail(EPERM) : PosixFileCalls::Fchmod(fd, mode);
    }
    int Fsync(int fd) override {
        diskSteps.push_back("fsync " + opened_[fd]);
        return Fire(Step::Fsync) ? Fail(EIO) : PosixFileCalls::Fsync(fd);
    }
    int RenameAt(int folder, const char* from, const char* to) override {
        if (Fire(Step::Rename)) return Fail(EIO);
        const int rc = PosixFileCalls::RenameAt(folder, from, to);
        if (rc == 0) ++renames_, diskSteps.push_back("rename " + std::string(from));
        return rc;
    }

private:
    bool Armed() const { return renames_ >= kKeysBeforeFault; }
    bool Fire(Step step) {
        if (step != step_ || !Armed() || fired_) return false;
        fired_ = true;
        return true;
    }
    static int Fail(int error) {
        errno = error;
        return -1;
    }

    Step step_;
    int renames_ = 0;
    int tempFd_ = -1;
    std::map<int, std::string> opened_;
    bool fired_ = false;
    bool shortDone_ = false;
};

// A finished save's last replace is on disk before it takes the file's place, and the
// folder after it; those are the save's only two fsyncs.
void ExpectOnlyTheLastReplaceOnDisk(const std::vector<std::string>& log) {
    const std::string temp = ".VornSender.ini." + std::to_string(::getpid()) + ".tmp";
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(std::vector(log.end() - 4, log.end()),
              (std::vector<std::string>{"write " + temp, "fsync " + temp, "rename " + temp, "fsync ."}));
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.starts_with("fsync"); }), 2);
}

struct FaultCase {
    const char* name;
    Step step;
    bool saveFails;
    WriteReason why = WriteReason::Other;  // what the failed save says
    // The save's writes that reached the file before the fault: "Type" and the fields numbered below it.
    int keysWrittenBefore = kKeysBeforeFault;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class StoreFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(StoreFaultTest, FileIsOldOrNewKeyByKeyNeverHalfWritten) {
    TempFolder folder;
    RecordValues rows;
    for (const FieldSpec& f : kFieldCatalogue) rows.SetRowText(f.key, "old");
    WriteFile(kFile, "; by hand\n");
    ::chmod(kFile, 0640);  // not what a new file gets, so every write copies it
    SaveMessageInfo(smMulti, 0, rows, [] { return OpenSettingsStore(); });
    for (const FieldSpec& f : kFieldCatalogue) rows.SetRowText(f.key, "new");

    auto calls = std::make_shared<FaultyCalls>(GetParam().step);
    const StoreOpener faulty = [&] { return SettingsStore(kFile, OpenPosixProfileFile(kFile, calls)); };
    if (GetParam().saveFails) {
        try {
            SaveMessageInfo(smSingle, 0, rows, faulty);
            ADD_FAILURE() << "the save did not fail";
        } catch (const FileWriteError& e) {
            EXPECT_STREQ(e.what(), "Unable to write to ./VornSender.ini");
            EXPECT_EQ(e.Failure().reason, GetParam().why);
            EXPECT_EQ(e.FullPath(), (std::filesystem::current_path() / "VornSender.ini").string());
        }
    } else
        SaveMessageInfo(smSingle, 0, rows, faulty);
    EXPECT_EQ(rows.RowText("dwId"), "new");

    if (!GetParam().saveFails) ExpectOnlyTheLastReplaceOnDisk(calls->diskSteps);

    const std::string after = ReadFile(kFile);
    auto loading = std::make_shared<FaultyCalls>(Step::None);
    SettingsStore store(kFile, OpenPosixProfileFile(kFile, loading));
    // The key under way when the rival struck is written again, onto the rival's file.
    const std::string keyUnderWay =
        "[MessageInfo]\n" + std::string(kFieldCatalogue[kKeysBeforeFault - 1].key) + "=new\n";
    if (GetParam().step == Step::RivalReplaces) {
        EXPECT_TRUE(after.starts_with("[Rival]\nkept=yes\n" + keyUnderWay)) << after;
    } else if (GetParam().step == Step::RivalDeletes) {
        EXPECT_TRUE(after.starts_with(keyUnderWay)) << after;
    } else {
        EXPECT_TRUE(after.starts_with("; by hand\n[SenderType]\nType=0\n[MessageInfo]\n")) << after;
        EXPECT_TRUE(after.ends_with(GetParam().saveFails ? "Txt=old\n" : "Txt=new\n")) << after;
    }
    // A rival's new file holds none of the keys written before it struck; the rest land on it.
    const bool rival = GetParam().step == Step::RivalReplaces || GetParam().step == Step::RivalDeletes;
    for (const FieldSpec& f : kFieldCatalogue) {
        const bool writtenBeforeFault = f.number < GetParam().keysWrittenBefore;
        const std::string value = store.ReadString(kMessageInfoSection, f.key, "missing");
        if (!GetParam().saveFails)
            EXPECT_EQ(value, writtenBeforeFault && rival ? "missing" : "new") << f.key;
        else
            EXPECT_EQ(value, writtenBeforeFault ? "new" : "old") << f.key;
    }
    store.Release();
    EXPECT_TRUE(loading->diskSteps.empty()) << "a load wrote or flushed";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StoreFaultTest,
    testing::Values(FaultCase{"NothingFails", Step::None, false},
                    FaultCase{"TemporaryFileCannotBeCreated", Step::CreateTemp, true, WriteReason::DiskFull},
                    FaultCase{"DiskFullOnWrite", Step::Write, true, WriteReason::DiskFull},
                    FaultCase{"ShortWriteThenDiskFull", Step::ShortWriteThenFull, true, WriteReason::DiskFull},
                    FaultCase{"CloseReportsError", Step::CloseTemp, true},
                    FaultCase{"PermissionsCannotBeCopied", Step::CopyPermissions, true, WriteReason::NoPermission},
                    FaultCase{"RenameFails", Step::Rename, true},
                    // The save's one fsync before a rename, its last key's: every
                    // key before it stays written, the last keeps its old value.
                    FaultCase{"FsyncFailsAtTheLastKey", Step::Fsync, true, WriteReason::Other, 27},
                    FaultCase{"RivalReplacesTheFileMidSave", Step::RivalReplaces, false},
                    FaultCase{"RivalDeletesTheFileMidSave", Step::RivalDeletes, false}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Where the session status row's list is kept beside the record, its write follows the
// record's and is the save's last: that one is put on disk.
TEST(StoreOrderTest, KeptListAfterTheRecordIsTheReplacePutOnDisk) {
    TempFolder folder;
    RecordValues rows;
    for (const FieldSpec& f : kFieldCatalogue) rows.SetRowText(f.key, "v");
    rows.SetRowText("dwSessionStatus", "0,1,2");
    auto calls = std::make_shared<FaultyCalls>(Step::None);
    SaveMessageInfo(smMulti, 1, rows, [&] { return SettingsStore(kFile, OpenPosixProfileFile(kFile, calls)); });
    ExpectOnlyTheLastReplaceOnDisk(calls->diskSteps);
    EXPECT_TRUE(ReadFile(kFile).ends_with("[MULTISEND]\nSTATUSINDEX=1\nSTATUSLIST=0,1,2\n")) << ReadFile(kFile);
}

// A folder the user may not write in refuses every temporary file; the file itself may be
// written: each write is made in place, the file keeping its inode, mode and owner, and a
// save that ends there is on disk.
class FolderRefusesNewFilesCalls final : public PosixFileCalls {
public:
    std::vector<std::string> diskSteps;
    int OpenAt(int folder, const char* name, int flags, mode_t mode) override {
        if (flags & O_CREAT) {
            errno = EACCES;
            return -1;
        }
        return PosixFileCalls::OpenAt(folder, name, flags, mode);
    }
    int Fsync(int fd) override {
        diskSteps.push_back("fsync");
        return PosixFileCalls::Fsync(fd);
    }
    int RenameAt(int folder, const char* from, const char* to) override {
        diskSteps.push_back("rename");
        return PosixFileCalls::RenameAt(folder, from, to);
    }
};

TEST(InPlaceWriteTest, WritableFileInAFolderThatRefusesNewFilesIsWrittenInPlace) {
    TempFolder folder;
    WriteFile(kFile, "; by hand\n[MessageInfo]\nTxt=a much longer value than the one the save writes\n");
    ::chmod(kFile, 0640);
    struct stat before {};
    ASSERT_EQ(::stat(kFile, &before), 0);
    RecordValues rows;
    for (const FieldSpec& f : kFieldCatalogue) rows.SetRowText(f.key, "v");
    auto calls = std::make_shared<FolderRefusesNewFilesCalls>();
    SaveMessageInfo(smSingle, 0, rows, [&] { return SettingsStore(kFile, OpenPosixProfileFile(kFile, calls)); });
    const std::string after = ReadFile(kFile);
    EXPECT_TRUE(after.starts_with("; by hand\n[MessageInfo]\nTxt=v\n")) << after;
    EXPECT_TRUE(after.ends_with("[SenderType]\nType=0\n")) << after;
    SettingsStore store = OpenSettingsStore(kFile);
    for (const FieldSpec& f : kFieldCatalogue) EXPECT_EQ(store.ReadString(kMessageInfoSection, f.key, "?"), "v");
    struct stat now {};
    ASSERT_EQ(::stat(kFile, &now), 0);
    EXPECT_EQ(now.st_ino, before.st_ino) << "replaced, not written in place";
    EXPECT_EQ(now.st_mode & 07777, 0640u);
    EXPECT_EQ(calls->diskSteps, std::vector<std::string>{"fsync"}) << "the save's end is put on disk, once";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

// Notes which processes the store asks about, and says each of them is gone.
class GoneProcessCalls final : public PosixFileCalls {
public:
    std::vector<pid_t> asked;
    bool ProcessIsGone(pid_t pid) override {
        asked.push_back(pid);
        return true;
    }
};

TEST(LeftoverTemporaryFileTest, NextSaveRemovesTheLeftoverOfAKilledSave) {
    TempFolder folder;
    WriteFile(".VornSender.ini.999999999.tmp", "[Half");  // no such process
    WriteFile(".VornSender.ini.notapid.tmp", "someone else's");
    OpenSettingsStore(kFile).WriteString("S", "k", "v");
    EXPECT_FALSE(std::filesystem::exists(".VornSender.ini.999999999.tmp"));
    EXPECT_TRUE(std::filesystem::exists(".VornSender.ini.notapid.tmp"));
}

// Only a name that holds a process id is asked about: digits beyond any process id are
// no process (asked as a number, they would wrap or clamp to one that means "every process").
TEST(LeftoverTemporaryFileTest, OnlyNamesThatHoldAProcessIdAreAskedAbout) {
    TempFolder folder;
    const std::vector<std::string> notIds{"99999999999999999999", "0", "-5", "+7", "7x", ""};
    for (const std::string& digits : notIds) WriteFile(".VornSender.ini." + digits + ".tmp", "?");
    WriteFile(".VornSender.ini.4242.tmp", "[Half");
    const auto calls = std::make_shared<GoneProcessCalls>();
    {
        SettingsStore store(kFile, OpenPosixProfileFile(kFile, calls));
        store.WriteString("S", "k", "v");
    }
    EXPECT_EQ(calls->asked, std::vector<pid_t>{4242});
    EXPECT_FALSE(std::filesystem::exists(".VornSender.ini.4242.tmp"));
    for (const std::string& digits : notIds)
        EXPECT_TRUE(std::filesystem::exists(".VornSender.ini." + digits + ".tmp")) << digits;
}

}  // namespace
}  // namespace vorn
