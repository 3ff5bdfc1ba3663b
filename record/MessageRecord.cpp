#include "MessageRecord.h"

#include <algorithm>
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

void SaveMessageInfo(SendMode mode, std::int32_t msgIndex, const RecordRows& rows, const StoreOpener& openStore,
                     const std::vector<std::string_view>& takenWhole) {
    SettingsStore store = openStore();
    std::vector<std::string> values;
    values.reserve(kFieldCatalogue.size());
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
    }
    store.WriteInteger(kSenderTypeSection, kTypeKey, mode);
    for (std::size_t i = 0; i < values.size(); ++i)
        store.WriteString(kMessageInfoSection, kFieldCatalogue[i].key, values[i]);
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
