#include "MonitorReport.h"

#include <ctime>
#include <iomanip>
#include <sstream>

#include "FieldCatalogue.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"

namespace vorn::monitor {

namespace {

std::string TimeText(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    std::ostringstream out;
    out << std::put_time(std::localtime(&seconds), "%Y-%m-%d %H:%M:%S") << '.' << std::setfill('0')
        << std::setw(3) << millis;
    return out.str();
}

void PutLine(std::ostringstream& out, std::string_view key, std::string_view value) {
    out << key << '=';
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') continue;
        out << value[i];
        if (value[i] == '\n') out << "    ";
    }
    out << '\n';
}

}  // namespace

std::string ReportBlock(std::uint64_t number, std::chrono::system_clock::time_point when,
                        const Notification& notification, const std::string& settingsFile) {
    std::ostringstream out;
    out << "--- #" << number << "  " << TimeText(when) << "  message " << notification.message << " (0x" << std::hex
        << notification.message << std::dec << ")  wParam " << notification.wParam << "  lParam "
        << notification.lParam << '\n';
    SettingsStore store = OpenSettingsStore(settingsFile);
    PutLine(out, kTypeKey, store.ReadString(kSenderTypeSection, kTypeKey, ""));
    for (const FieldSpec& field : kFieldCatalogue)
        PutLine(out, field.key, store.ReadString(kMessageInfoSection, field.key, ""));
    return out.str();
}

}  // namespace vorn::monitor
