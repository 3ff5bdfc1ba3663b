/*
 * Reads the settings file into key and text pairs and formats a moment for the reports. "Type"
 * comes first and the catalogue's fields follow in its order; Recording relies on both, for its
 * columns and for telling a batch message by the first value.
 */
#include "ReportedRecord.h"

#include <ctime>

#include "FieldCatalogue.h"
#include "RecordText.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"

namespace vorn::monitor {

std::vector<ReportedValue> ReadReportedRecord(const std::string& settingsFile) {
    SettingsStore store = OpenSettingsStore(settingsFile);
    std::vector<ReportedValue> values;
    values.reserve(1 + kFieldCatalogue.size());
    values.push_back({kTypeKey, RecordTextToUtf8(store.ReadString(kSenderTypeSection, kTypeKey, ""))});
    for (const FieldSpec& field : kFieldCatalogue)
        values.push_back({field.key, RecordTextToUtf8(store.ReadString(kMessageInfoSection, field.key, ""))});
    return values;
}

std::string MomentText(std::chrono::system_clock::time_point when, Clock clock) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    // Only the part below a second is kept, as strftime has no milliseconds. It is written digit
    // by digit to keep leading zeros: 7 gives "007".
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    const std::tm* parts = clock == Clock::Utc ? std::gmtime(&seconds) : std::localtime(&seconds);
    char text[40];
    const std::size_t n =
        std::strftime(text, sizeof text, clock == Clock::Utc ? "%Y-%m-%dT%H:%M:%S" : "%Y-%m-%d %H:%M:%S", parts);
    std::string out(text, n);
    out += '.';
    out += static_cast<char>('0' + millis / 100);
    out += static_cast<char>('0' + millis / 10 % 10);
    out += static_cast<char>('0' + millis % 10);
    if (clock == Clock::Utc) out += 'Z';
    return out;
}

}  // namespace vorn::monitor
