#include "MessageRecord.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "DateTimeText.h"
#include "DelimitedList.h"
#include "FieldCatalogue.h"
#include "SettingsKeys.h"

namespace vorn {

namespace {
constexpr std::string_view kSessionStatusKey = "dwSessionStatus";
constexpr std::string_view kTxtKey = "Txt";
}  // namespace

namespace {

// The session status row as the tester left it: the kept list, where the record still
// holds one of its items (a hand edit of the record to anything else wins).
std::string SessionStatusRowText(SettingsStore& store, std::string recordValue) {
    std::string kept = store.ReadString(kMultiSendSection, kStatusListKey, "");
    if (kept.empty() || kept == recordValue) return recordValue;
    const std::vector<std::string> items = SplitDelimitedList(kept);
    if (std::find(items.begin(), items.end(), recordValue) == items.end()) return recordValue;
    return kept;
}

// What the file must keep of the session status row: its text where the record holds
// only one item of it, else nothing.
std::string StatusListToKeep(const std::string& rowText, const std::string& saved) {
    return saved == rowText ? std::string() : rowText;
}

}  // namespace

void LoadMessageInfo(RecordRows& rows, const StoreOpener& openStore) {
    SettingsStore store = openStore();
    for (const FieldSpec& field : kFieldCatalogue) {
        // The clock is read afresh for each date field.
        const std::string fallback =
            field.kind == FieldKind::Date ? CurrentDateTimeText() : std::string(field.defaultText);
        std::string value = store.ReadString(kMessageInfoSection, field.key, fallback);
        if (field.key == kSessionStatusKey) value = SessionStatusRowText(store, std::move(value));
        rows.SetRowText(field.key, value);
    }
    store.Release();
}

void SaveMessageInfo(SendMode mode, std::int32_t msgIndex, const RecordRows& rows, const StoreOpener& openStore,
                     const std::vector<std::string_view>& takenWhole) {
    SettingsStore store = openStore();
    std::vector<std::string> values;
    values.reserve(kFieldCatalogue.size());
    std::optional<std::string> statusList;  // to write, where the kept list must change
    for (const FieldSpec& field : kFieldCatalogue) {
        const bool fromList = std::find(takenWhole.begin(), takenWhole.end(), field.key) == takenWhole.end();
        if (fromList && field.key == kSessionStatusKey)
            values.push_back(GetListItem(rows.RowText(field.key), msgIndex));
        else if (fromList && field.key == kTxtKey)
            values.push_back(GetTxtValue(mode, store, msgIndex, rows));
        else
            values.push_back(rows.RowText(field.key));
        // A value the platform cannot keep whole refuses the save before the file is touched.
        store.CheckStorable(values.back());
        if (field.key == kSessionStatusKey) {
            std::string keep = StatusListToKeep(rows.RowText(field.key), values.back());
            if (store.ReadString(kMultiSendSection, kStatusListKey, "") != keep) {
                store.CheckStorable(keep);
                statusList = std::move(keep);
            }
        }
    }
    store.WriteInteger(kSenderTypeSection, kTypeKey, mode);
    // The save's last write is put on disk as it is made: a power cut after the save finds
    // the file whole.
    for (std::size_t i = 0; i < values.size(); ++i)
        store.WriteString(kMessageInfoSection, kFieldCatalogue[i].key, values[i],
                          i + 1 == values.size() && !statusList ? OnDisk::Now : OnDisk::AtFlush);
    // The list after the record: the monitor reads the record alone.
    if (statusList) store.WriteString(kMultiSendSection, kStatusListKey, *statusList, OnDisk::Now);
    store.Release();
}

std::string GetTxtValue(SendMode mode, SettingsStore& store, std::int32_t index, const RecordRows& rows) {
    std::string result = rows.RowText(kTxtKey);
    if (mode != smMulti) return result;
    const std::string list = store.ReadString(kMultiSendSection, kInFileListKey, result);
    std::vector<std::string> items = SplitDelimitedList(list);
    if (index >= 0 && static_cast<std::size_t>(index) < items.size())
        result = std::move(items[static_cast<std::size_t>(index)]);
    return result;
}

}  // namespace vorn
