#include <gtest/gtest.h>

#include <regex>

#include "StoreExpectations.h"
#include "DateTimeText.h"
#include "FieldCatalogue.h"
#include "MarkedText.h"
#include "MessageRecord.h"
#include "SettingsKeys.h"
#include "TempFolder.h"
#include "TestPlatform.h"
#include "VornError.h"

namespace vorn {
namespace {

using test::Stored;

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

const std::string kFile = DefaultSettingsFileName();

const StoreOpener kOpenStore = [] { return OpenSettingsStore(); };

class MessageRecordTest : public testing::Test {
protected:
    void Load() { LoadMessageInfo(rows_, kOpenStore); }
    void Save(SendMode mode, int index) { SaveMessageInfo(mode, index, rows_, kOpenStore); }
    // The stored dwSessionStatus and Txt of a batch of `count` messages.
    std::vector<std::pair<std::string, std::string>> Batch(int count) {
        std::vector<std::pair<std::string, std::string>> saved;
        for (int i = 0; i < count; ++i) {
            Save(smMulti, i);
            EXPECT_EQ(Stored(kSenderTypeSection, kTypeKey), "1");
            saved.emplace_back(Stored(kMessageInfoSection, "dwSessionStatus"), Stored(kMessageInfoSection, "Txt"));
        }
        return saved;
    }
    TempFolder folder_;
    RecordValues rows_;
};

TEST_F(MessageRecordTest, LoadWithoutFileGivesTheDefaults) {
    Load();
    const std::vector<std::string> firstFive{"0", "2", "100", "0", "0"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rows_.RowText(kFieldCatalogue[i].key), firstFive[i]);
    EXPECT_EQ(rows_.RowText("bChannelType"), "1");
    EXPECT_EQ(rows_.RowText("wIssuerId"), "4000");
    EXPECT_EQ(rows_.RowText("dwTranzCounter"), "1");
    for (const char* key : {"wSessionStatusTextOffset", "wOutputTranzFileNameTextOffset", "Txt"})
        EXPECT_EQ(rows_.RowText(key), "") << key;
    const std::regex dateTime(test::kDateTimePattern);
    EXPECT_TRUE(std::regex_match(rows_.RowText("stLocalStart"), dateTime)) << rows_.RowText("stLocalStart");
    EXPECT_TRUE(std::regex_match(rows_.RowText("stLocalStop"), dateTime)) << rows_.RowText("stLocalStop");
    EXPECT_FALSE(std::filesystem::exists(kFile)) << "a load writes nothing";
}

TEST(DateTimeTextTest, LeavesTheTimeOutAtExactlyMidnight) {
    LocalTime t;
    t.fields.tm_year = 126;
    t.fields.tm_mon = 11;
    t.fields.tm_mday = 16;
    t.fields.tm_wday = 3;
    EXPECT_EQ(DateTimeText(t), test::kDateTexts.midnight);
    t.milliseconds = 1;
    EXPECT_EQ(DateTimeText(t), test::kDateTexts.justAfterMidnight);
    t.fields.tm_hour = 13;
    t.fields.tm_min = 5;
    t.fields.tm_sec = 9;
    EXPECT_EQ(DateTimeText(t), test::kDateTexts.afternoon);
}

TEST_F(MessageRecordTest, FirstSaveCreatesSenderTypeThenMessageInfoInRecordOrder) {
    for (const FieldSpec& f : kFieldCatalogue) rows_.SetRowText(f.key, "v" + std::to_string(f.number));
    rows_.SetRowText("dwId", "letters typed as is");
    Save(smSingle, 0);
    std::string expected = "[SenderType]\nType=0\n[MessageInfo]\n";
    for (const FieldSpec& f : kFieldCatalogue)
        expected += std::string(f.key) + "=" +
                    (f.key == "dwId" ? "letters typed as is" : "v" + std::to_string(f.number)) + "\n";
    EXPECT_EQ(ReadFile("VornSender.ini"), test::InNewFileLineEnds(expected));
}

TEST_F(MessageRecordTest, LoadThenSaveKeepsHiddenFieldAndHandEditedParts) {
    // Laid out as the profile functions lay a file out, so that every store keeps it byte for byte.
    const std::string hand =
        "; kept by hand\r\n[MULTISEND]\r\nINFILELIST=a.out, b.out\r\n"
        "[MessageInfo]\r\nbChannelType=2\r\ndwId=9\r\nstLocalStart=01.02.2026 10:00:00\r\n"
        "[Other]\r\nx=y\r\n";
    WriteFile(kFile, hand);
    Load();
    EXPECT_EQ(rows_.RowText("bChannelType"), "2");
    EXPECT_EQ(rows_.RowText("dwId"), "9");
    Save(smSingle, 0);
    Save(smMulti, 1);
    const std::string after = ReadFile(kFile);
    EXPECT_TRUE(
        after.starts_with("; kept by hand\r\n[MULTISEND]\r\nINFILELIST=a.out, b.out\r\n"
                          "[MessageInfo]\r\nbChannelType=2\r\ndwId=9\r\nstLocalStart=01.02.2026 10:00:00\r\n"
                          "dwMsgCounter=0\r\n"))
        << after;
    EXPECT_NE(after.find("\r\nTxt=b.out\r\n[Other]\r\nx=y\r\n[SenderType]\r\nType=1\r\n"), std::string::npos) << after;
}

// A file saved by hand with a byte-order mark loads with its values, and a save keeps
// the mark and every line it does not change.
class MarkedFileRecordTest : public MessageRecordTest, public testing::WithParamInterface<std::string_view> {};

TEST_P(MarkedFileRecordTest, LoadsAndSurvivesASave) {
    const auto inFile = [](std::string_view text) { return test::WithMark(GetParam(), text); };
    WriteFile(kFile, inFile("[MessageInfo]\r\nbChannelType=2\r\ndwId=9\r\n"
                            "[MULTISEND]\r\nINFILELIST=a.out, b.out\r\n; kept by hand\r\n[Other]\r\nx=y\r\n"));
    Load();
    EXPECT_EQ(rows_.RowText("bChannelType"), "2");
    EXPECT_EQ(rows_.RowText("dwId"), "9");
    EXPECT_EQ(rows_.RowText("wIssuerId"), "4000") << "a default where the file has no value";
    rows_.SetRowText("dwId", "10");
    Save(smMulti, 1);
    const std::string after = ReadFile(kFile);
    EXPECT_TRUE(after.starts_with(inFile("[MessageInfo]\r\nbChannelType=2\r\ndwId=10\r\ndwMsgCounter=0\r\n")))
        << testing::PrintToString(after);
    const std::string tail = inFile(
                                 "\r\nTxt=b.out\r\n[MULTISEND]\r\nINFILELIST=a.out, b.out\r\n; kept by hand\r\n"
                                 "[Other]\r\nx=y\r\n[SenderType]\r\nType=1\r\n")
                                 .substr(GetParam().size());
    EXPECT_TRUE(after.ends_with(tail)) << testing::PrintToString(after);
    RecordValues reloaded;
    LoadMessageInfo(reloaded, kOpenStore);
    for (const FieldSpec& f : kFieldCatalogue)
        EXPECT_EQ(reloaded.RowText(f.key), f.key == "Txt" ? "b.out" : rows_.RowText(f.key)) << f.key;
}

INSTANTIATE_TEST_SUITE_P(Marks, MarkedFileRecordTest, testing::Values(test::kUtf8Mark, test::kUtf16LeMark),
                         [](const testing::TestParamInfo<std::string_view>& info) {
                             return info.param == test::kUtf8Mark ? "Utf8" : "Utf16Le";
                         });

TEST_F(MessageRecordTest, SessionStatusListFollowsTheMessageIndex) {
    Load();
    rows_.SetRowText("dwSessionStatus", "0,1,2");
    Save(smSingle, 0);
    EXPECT_EQ(Stored(kMessageInfoSection, "dwSessionStatus"), "0");
    EXPECT_EQ(Stored(kSenderTypeSection, kTypeKey), "0");
    const auto batch = Batch(3);
    EXPECT_EQ(batch[0].first, "0");
    EXPECT_EQ(batch[1].first, "1");
    EXPECT_EQ(batch[2].first, "2");
    Save(smSingle, 2);  // the index stays where the batch left it
    EXPECT_EQ(Stored(kMessageInfoSection, "dwSessionStatus"), "2");
    EXPECT_EQ(Stored(kSenderTypeSection, kTypeKey), "0");
    EXPECT_EQ(rows_.RowText("dwSessionStatus"), "0,1,2") << "a save never changes the rows";
}

TEST_F(MessageRecordTest, SessionStatusWithoutAList) {
    Load();
    rows_.SetRowText("dwSessionStatus", "5");
    for (const auto& [status, txt] : Batch(3)) EXPECT_EQ(status, "5");
    rows_.SetRowText("dwSessionStatus", "ok fail");
    Save(smSingle, 0);
    EXPECT_EQ(Stored(kMessageInfoSection, "dwSessionStatus"), "ok");
    rows_.SetRowText("dwSessionStatus", "");
    Save(smMulti, 1);
    EXPECT_EQ(Stored(kMessageInfoSection, "dwSessionStatus"), "");
}

// The session status row's list survives a close: the record holds the item of the
// message last saved, the file keeps the row's own text and that message's index beside
// it, and a load shows the list again, at that index, only where saving it there gives the
// record's value back: a load then a save with nothing edited leaves the file as it was.
TEST_F(MessageRecordTest, SessionStatusListIsKeptBesideTheRecord) {
    Load();
    rows_.SetRowText("dwSessionStatus", "3,4,5");
    Save(smMulti, 1);
    EXPECT_EQ(Stored(kMessageInfoSection, "dwSessionStatus"), "4");
    EXPECT_EQ(Stored(kMultiSendSection, kStatusListKey), "3,4,5");
    EXPECT_EQ(Stored(kMultiSendSection, kStatusIndexKey), "1");
    const std::string afterFirst = ReadFile(kFile);
    Save(smMulti, 1);
    EXPECT_EQ(ReadFile(kFile), afterFirst) << "an unchanged list is not written again";

    struct Case {
        const char* name;
        const char* record;
        const char* kept;  // STATUSLIST=, and STATUSINDEX= where given
        const char* index;
        const char* row;
        std::int32_t msgIndex;
        const char* saved = nullptr;  // what the save at close writes, where not the record
    };
    const std::vector<Case> cases{
        {"the record holds the item of the kept index", "5", "3,4,5", "2", "3,4,5", 2},
        {"a repeated item", "3", "3,3,5", "1", "3,3,5", 1},
        {"a hand edit of the record to another item wins", "4", "3,4,5", "2", "4", 0},
        {"a hand edit to no item wins", "7", "3,4,5", "2", "7", 0},
        {"no index kept: the first item", "3", "3,4,5", nullptr, "3,4,5", 0},
        {"no index kept, another item", "5", "3,4,5", nullptr, "5", 0},
        {"an index that is no number", "5", "3,4,5", "x", "5", 0},
        {"a quoted item", "a b", "\"a b\",c", "0", "\"a b\",c", 0},
        {"nothing kept", "5", "", "2", "5", 0},
        // A record that is itself a list is saved by the list rule, as ever: its first item.
        {"the record is the list", "3,4,5", "3,4,5", "9", "3,4,5", 0, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(kFile, std::string("[MessageInfo]\ndwSessionStatus=") + c.record + "\n[MULTISEND]\n" +
                             (c.index ? std::string("STATUSINDEX=") + c.index + "\n" : "") + "STATUSLIST=" + c.kept +
                             "\n");
        EXPECT_EQ(LoadMessageInfo(rows_, kOpenStore), c.msgIndex);
        EXPECT_EQ(rows_.RowText("dwSessionStatus"), c.row);
        // The save at close, nothing edited: the record as it was.
        Save(smSingle, c.msgIndex);
        EXPECT_EQ(Stored(kMessageInfoSection, "dwSessionStatus"), c.saved ? c.saved : c.record);
    }

    // A row that is no longer a list clears what was kept, so that no stale list comes back.
    WriteFile(kFile, "[MessageInfo]\ndwSessionStatus=4\n[MULTISEND]\nSTATUSLIST=3,4,5\n");
    Load();
    rows_.SetRowText("dwSessionStatus", "4");
    Save(smSingle, 0);
    EXPECT_EQ(Stored(kMultiSendSection, kStatusListKey), "");
    Load();
    EXPECT_EQ(rows_.RowText("dwSessionStatus"), "4");
}

TEST_F(MessageRecordTest, TxtInBatchComesFromTheMultiSendList) {
    WriteFile(kFile, "[MULTISEND]\nINFILELIST=first.out,second.out\n");
    Load();
    rows_.SetRowText("Txt", "row text, with comma");
    Save(smSingle, 1);
    EXPECT_EQ(Stored(kMessageInfoSection, "Txt"), "row text, with comma");
    const auto batch = Batch(3);
    EXPECT_EQ(batch[0].second, "first.out");
    EXPECT_EQ(batch[1].second, "second.out");
    EXPECT_EQ(batch[2].second, "row text, with comma");
    EXPECT_EQ(Stored(kMultiSendSection, kInFileListKey), "first.out,second.out");
}

TEST_F(MessageRecordTest, TxtInBatchWithoutMultiSendSplitsTheRowItself) {
    Load();
    rows_.SetRowText("Txt", "a,b");
    const auto batch = Batch(3);
    EXPECT_EQ(batch[0].second, "a");
    EXPECT_EQ(batch[1].second, "b");
    EXPECT_EQ(batch[2].second, "a,b");
}

TEST_F(MessageRecordTest, MultiLineTxtRoundTripsWithoutTouchingOtherKeys) {
    Load();
    const std::string txt = "line one\r\n[SenderType]\r\nType=7\r\n\"quoted\" ; x=y\n  Ёлка ";
    rows_.SetRowText("Txt", txt);
    Save(smSingle, 0);
    RecordValues reloaded;
    LoadMessageInfo(reloaded, kOpenStore);
    EXPECT_EQ(reloaded.RowText("Txt"), txt);
    EXPECT_EQ(Stored(kSenderTypeSection, kTypeKey), "0");
}

TEST_F(MessageRecordTest, ReadOnlyFileRefusesTheSave) {
    WriteFile(kFile, "[SenderType]\nType=1\n");
    test::MakeReadOnly(kFile);
    Load();
    test::ExpectVornError([&] { Save(smSingle, 0); }, test::kRefusedWriteMessage);
    EXPECT_EQ(ReadFile(kFile), "[SenderType]\nType=1\n");
}

// Refuses every write from the n-th on, keeps values up to `longest` bytes whole, and
// records whether the store was released.
class RefusingProfileFile final : public ProfileFile {
public:
    RefusingProfileFile(int allowed, bool& flushed, std::size_t longest = std::string::npos)
        : real_(OpenProfileFile(kFile)), allowed_(allowed), flushed_(flushed), longest_(longest) {}
    std::optional<std::string> Read(std::string_view s, std::string_view k) override { return real_->Read(s, k); }
    std::optional<WriteFailure> Write(std::string_view s, std::string_view k, std::string_view v,
                                      OnDisk onDisk) override {
        if (allowed_-- <= 0) return WriteFailure{WriteReason::DiskFull, "refused by the test"};
        return real_->Write(s, k, v, onDisk);
    }
    void Flush() override {
        flushed_ = true;
        real_->Flush();
    }
    std::size_t LongestValue() const override { return longest_; }

private:
    std::unique_ptr<ProfileFile> real_;
    int allowed_;
    bool& flushed_;
    std::size_t longest_;
};

TEST_F(MessageRecordTest, RefusedWriteKeepsEarlierKeysAndReleasesTheStore) {
    Load();
    Save(smSingle, 0);
    for (const FieldSpec& f : kFieldCatalogue) rows_.SetRowText(f.key, "new");
    bool flushed = false;
    const StoreOpener refuseFifth = [&] {
        return SettingsStore(kFile, std::make_unique<RefusingProfileFile>(4, flushed));
    };
    EXPECT_THROW(SaveMessageInfo(smMulti, 0, rows_, refuseFifth), VornError);
    EXPECT_TRUE(flushed);
    EXPECT_EQ(Stored(kSenderTypeSection, kTypeKey), "1");
    for (const FieldSpec& f : kFieldCatalogue)
        EXPECT_EQ(Stored(kMessageInfoSection, f.key) == "new", f.number <= 3) << f.key;
    EXPECT_EQ(rows_.RowText("dwSessionStatusExt"), "new");
}

// The last field of the record is too long to keep: nothing of the record is written.
TEST_F(MessageRecordTest, ValueTooLongToKeepRefusesTheSaveBeforeAnyWrite) {
    constexpr std::size_t kLongest = 12;
    Load();
    Save(smSingle, 0);
    const std::string before = ReadFile(kFile);
    const std::string lastKey(kFieldCatalogue.back().key);
    bool flushed = false;
    const StoreOpener shortValues = [&] {
        return SettingsStore(kFile, std::make_unique<RefusingProfileFile>(1000, flushed, kLongest));
    };
    struct Case {
        std::string value;
        bool kept;
    };
    for (const Case& c : {Case{std::string(kLongest + 1, 'x'), false}, Case{"a\nb\nc\nd\ne", false},
                          Case{std::string(kLongest, 'x'), true}}) {
        for (const FieldSpec& f : kFieldCatalogue) rows_.SetRowText(f.key, "1");
        rows_.SetRowText(lastKey, c.value);
        if (c.kept) {
            SaveMessageInfo(smSingle, 0, rows_, shortValues);
            EXPECT_EQ(Stored(kMessageInfoSection, lastKey), c.value);
            continue;
        }
        test::ExpectVornError([&] { SaveMessageInfo(smSingle, 0, rows_, shortValues); }, test::kRefusedWriteMessage);
        EXPECT_EQ(ReadFile(kFile), before) << c.value;
    }
}

// A list too long for the platform to keep beside the record is not kept at all, never
// cut, and never stands in the record's way: the record is saved, and the save says so.
TEST_F(MessageRecordTest, StatusListTooLongToKeepLeavesTheRecordSaved) {
    constexpr std::size_t kLongest = 12;
    WriteFile(kFile, "[MULTISEND]\nSTATUSLIST=1,2\n");
    bool flushed = false;
    const StoreOpener shortValues = [&] {
        return SettingsStore(kFile, std::make_unique<RefusingProfileFile>(1000, flushed, kLongest));
    };
    for (const FieldSpec& f : kFieldCatalogue) rows_.SetRowText(f.key, "1");
    rows_.SetRowText("dwSessionStatus", "1,2,3,4,5,6,7");  // 13 bytes
    const SaveReport report = SaveMessageInfo(smMulti, 2, rows_, shortValues);
    EXPECT_TRUE(report.statusListNotKept);
    EXPECT_EQ(Stored(kMessageInfoSection, "dwSessionStatus"), "3");
    EXPECT_EQ(Stored(kMultiSendSection, kStatusListKey), "") << "a stale list would come back at the next load";
    rows_.SetRowText("dwSessionStatus", "1,2,3,4,5,6");  // 11 bytes
    EXPECT_FALSE(SaveMessageInfo(smMulti, 2, rows_, shortValues).statusListNotKept);
    EXPECT_EQ(Stored(kMultiSendSection, kStatusListKey), "1,2,3,4,5,6");
}

// What a save says the file holds is what the file gives back, odd values and all: the
// window compares the two to see another program's change, and a difference that is only
// the store's own would ask the user for nothing.
TEST_F(MessageRecordTest, SaveSaysTheRecordAsTheFileHoldsIt) {
    Load();
    const std::vector<std::string> values{"  padded  ",           "\"quoted\"", "a\r\nb",   "",
                                          std::string("a\0b", 3), "x=y;z [s]",  "\xD0\x9F", std::string(5000, 'l')};
    for (const std::string& value : values) {
        SCOPED_TRACE(testing::PrintToString(value));
        rows_.SetRowText("dwId", value);
        rows_.SetRowText("Txt", value);
        rows_.SetRowText("dwSessionStatus", "3," + value);
        const SaveReport report = SaveMessageInfo(smMulti, 1, rows_, kOpenStore);
        EXPECT_TRUE(ReadStoredRecord(kOpenStore) == report.stored);
        EXPECT_TRUE(report.rows == RowsNow(rows_));
    }
}

}  // namespace
}  // namespace vorn
