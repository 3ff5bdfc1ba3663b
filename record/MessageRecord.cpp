#include "MessageRecord.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "DateTimeText.h"
#include "DelimitedList.h"
#include "FieldCatalogue.h"
#include "PlainText.h"
#include "SettingsKeys.h"

namespace vorn {

namespace {
constexpr std::string_view kSessionStatusKey = "dwSessionStatus";
constexpr std::string_view kTxtKey = "Txt";
}  // namespace

namespace {

// The session status row as the tester left it, and the message index it was saved at:
// the kept list where its item at the kept index is the record's value, so that a save
// at that index writes the record back unchanged; else the record's value (a hand edit
// of the record wins) at index 0.
struct StatusRow {
    std::string text;
    std::int32_t msgIndex = 0;
};
StatusRow SessionStatusRow(SettingsStore& store, std::string recordValue) {
    std::string kept = store.ReadString(kMultiSendSection, kStatusListKey, "");
    if (kept.empty() || kept == recordValue) return {std::move(recordValue)};
    const std::optional<std::int32_t> index =
        WholeNumber<std::int32_t>(TrimBlanks(store.ReadString(kMultiSendSection, kStatusIndexKey, "0")));
    if (!index || *index < 0 || GetListItem(kept, *index) != recordValue) return {std::move(recordValue)};
    return {std::move(kept), *index};
}

// What the file must keep of the session status row: its text where the record holds
// only one item of it, else nothing.
std::string StatusListToKeep(const std::string& rowText, const std::string& saved) {
    return saved == rowText ? std::string() : rowText;
}

}  // namespace

namespace {

StoredRecord ReadKept(SettingsStore& store, std::vector<std::optional<std::string>> fields) {
    StoredRecord stored;
    stored.fields = std::move(fields);
    stored.statusList = store.Read(kMultiSendSection, kStatusListKey);
    stored.statusIndex = store.Read(kMultiSendSection, kStatusIndexKey);
    return stored;
}

}  // namespace

std::int32_t LoadMessageInfo(RecordRows& rows, const StoreOpener& openStore, StoredRecord* stored) {
    SettingsStore store = openStore();
    std::int32_t msgIndex = 0;
    std::vector<std::optional<std::string>> fields;
    fields.reserve(kFieldCatalogue.size());
    for (const FieldSpec& field : kFieldCatalogue) {
        std::optional<std::string> inFile = store.Read(kMessageInfoSection, field.key);
        // The clock is read afresh for each date field.
        std::string value = inFile                          ? *inFile
                            : field.kind == FieldKind::Date ? CurrentDateTimeText()
                                                            : std::string(field.defaultText);
        if (field.key == kSessionStatusKey) {
            StatusRow row = SessionStatusRow(store, std::move(value));
            value = std::move(row.text);
            msgIndex = row.msgIndex;
        }
        rows.SetRowText(field.key, std::move(value));
        fields.push_back(std::move(inFile));
    }
    if (stored) *stored = ReadKept(store, std::move(fields));
    store.Release();
    return msgIndex;
}

StoredRecord ReadStoredRecord(const StoreOpener& openStore) {
    SettingsStore store = openStore();
    std::vector<std::optional<std::string>> fields;
    fields.reserve(kFieldCatalogue.size());
    for (const FieldSpec& field : kFieldCatalogue) fields.push_back(store.Read(kMessageInfoSection, field.key));
    StoredRecord stored = ReadKept(store, std::move(fields));
    store.Release();
    return stored;
}

RecordValues RowsNow(const RecordRows& rows) {
    RecordValues now;
    for (const FieldSpec& field : kFieldCatalogue) now.SetRowText(field.key, rows.RowText(field.key));
    return now;
}

SaveReport SaveMessageInfo(SendMode mode, std::int32_t msgIndex, const RecordRows& rows, const StoreOpener& openStore,
                           const std::vector<std::string_view>& takenWhole, ListCaches* lists) {
    ListCaches once;
    if (!lists) lists = &once;
    SettingsStore store = openStore();
    SaveReport report;
    // Each row read once: the window makes its text anew at each read.
    report.rows = RowsNow(rows);
    std::vector<std::string> values;
    values.reserve(kFieldCatalogue.size());
    // What to write of the kept list and its index, where they must change.
    std::vector<std::pair<std::string_view, std::string>> keptWrites;
    for (const FieldSpec& field : kFieldCatalogue) {
        const bool fromList = std::find(takenWhole.begin(), takenWhole.end(), field.key) == takenWhole.end();
        if (fromList && field.key == kSessionStatusKey)
            values.push_back(lists->sessionStatus.Item(report.rows.RowText(field.key), msgIndex));
        else if (fromList && field.key == kTxtKey)
            values.push_back(GetTxtValue(mode, store, msgIndex, report.rows, &lists->txt));
        else
            values.push_back(report.rows.RowText(field.key));
        // A value the platform cannot keep whole refuses the save before the file is touched.
        store.CheckStorable(values.back());
        if (field.key == kSessionStatusKey) {
            std::string keep = StatusListToKeep(report.rows.RowText(field.key), values.back());
            // Never kept cut, and never in the record's way: a list the platform cannot keep
            // whole is not kept at all.
            if (!store.Storable(keep)) {
                keep.clear();
                report.statusListNotKept = true;
            }
            const std::string index = std::to_string(msgIndex);
            report.stored.statusIndex = store.Read(kMultiSendSection, kStatusIndexKey);
            if (!keep.empty() && report.stored.statusIndex.value_or("0") != index) {
                keptWrites.emplace_back(kStatusIndexKey, index);
                report.stored.statusIndex = index;
            }
            report.stored.statusList = store.Read(kMultiSendSection, kStatusListKey);
            if (report.stored.statusList.value_or("") != keep) {
                report.stored.statusList = keep;
                keptWrites.emplace_back(kStatusListKey, std::move(keep));
            }
        }
    }
    store.WriteInteger(kSenderTypeSection, kTypeKey, mode);
    // The save's last write is put on disk as it is made: a power cut after the save finds
    // the file whole.
    for (std::size_t i = 0; i < values.size(); ++i)
        store.WriteString(kMessageInfoSection, kFieldCatalogue[i].key, values[i],
                          i + 1 == values.size() && keptWrites.empty() ? OnDisk::Now : OnDisk::AtFlush);
    // The list after the record: the monitor reads the record alone.
    for (std::size_t i = 0; i < keptWrites.size(); ++i)
        store.WriteString(kMultiSendSection, keptWrites[i].first, keptWrites[i].second,
                          i + 1 == keptWrites.size() ? OnDisk::Now : OnDisk::AtFlush);
    store.Release();
    report.stored.fields.assign(std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
    return report;
}

std::string GetTxtValue(SendMode mode, SettingsStore& store, std::int32_t index, const RecordRows& rows,
                        SplitListCache* list) {
    std::string result = rows.RowText(kTxtKey);
    if (mode != smMulti) return result;
    const std::string listText = store.ReadString(kMultiSendSection, kInFileListKey, result);
    SplitListCache once;
    // Past the list's end the row's own text, not the list's.
    return (list ? *list : once).At(listText, index).value_or(result);
}

}  // namespace vorn
