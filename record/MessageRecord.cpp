#include "MessageRecord.h"

#include "DateTimeText.h"
#include "DelimitedList.h"
#include "FieldCatalogue.h"
#include "SettingsKeys.h"

namespace vorn {

namespace {
constexpr std::string_view kSessionStatusKey = "dwSessionStatus";
constexpr std::string_view kTxtKey = "Txt";
}  // namespace

void LoadMessageInfo(RecordRows& rows, const StoreOpener& openStore) {
    SettingsStore store = openStore();
    for (const FieldSpec& field : kFieldCatalogue) {
        // The clock is read afresh for each date field.
        const std::string fallback =
            field.kind == FieldKind::Date ? CurrentDateTimeText() : std::string(field.defaultText);
        rows.SetRowText(field.key, store.ReadString(kMessageInfoSection, field.key, fallback));
    }
    store.Release();
}

void SaveMessageInfo(SendMode mode, std::int32_t msgIndex, const RecordRows& rows, const StoreOpener& openStore) {
    SettingsStore store = openStore();
    store.WriteInteger(kSenderTypeSection, kTypeKey, mode);
    for (const FieldSpec& field : kFieldCatalogue) {
        std::string value;
        if (field.key == kSessionStatusKey)
            value = GetListItem(rows.RowText(field.key), msgIndex);
        else if (field.key == kTxtKey)
            value = GetTxtValue(mode, store, msgIndex, rows);
        else
            value = rows.RowText(field.key);
        store.WriteString(kMessageInfoSection, field.key, value);
    }
    store.Release();
}

std::string GetTxtValue(SendMode mode, SettingsStore& store, std::int32_t index, const RecordRows& rows) {
    std::string result = rows.RowText(kTxtKey);
    if (mode != smMulti) return result;
    const std::string list = store.ReadString(kMultiSendSection, kInFileListKey, result);
    std::vector<std::string> items = SplitDelimitedList(list);
    if (index >= 0 && static_cast<std::size_t>(index) < items.size()) result = std::move(items[static_cast<std::size_t>(index)]);
    return result;
}

}  // namespace vorn
