#include "MonitorReport.h"

#include <ctime>
#include <iomanip>
#include <sstream>

#include "FieldCatalogue.h"
#include "RecordText.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "Utf8.h"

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

// A value may hold anything, also escape sequences that would retitle, recolour or
// overwrite the terminal: every control character but a line break and a tab, and every
// byte that is no text in the record's encoding, is shown as an escape, so what is
// printed is what the file holds. A backslash is doubled where it would read as the
// start of such an escape.
void PutLine(std::ostringstream& out, std::string_view key, std::string_view bytes) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    const std::string text = RecordTextToUtf8(bytes);
    const std::string_view value = text;
    out << key << '=';
    for (std::size_t i = 0; i < value.size();) {
        const auto c = static_cast<unsigned char>(value[i]);
        const char next = i + 1 < value.size() ? value[i + 1] : '\0';
        const std::size_t length = Utf8SequenceLength(value.substr(i));
        if (c == '\r' && next == '\n') {
            ++i;
            continue;
        }
        if (c == '\n')
            out << "\n    ";
        else if (c == '\r')
            out << "\\r";
        else if ((c < 0x20 && c != '\t') || c == 0x7f || length == 0)
            out << "\\x" << kHexDigits[c >> 4] << kHexDigits[c & 0xf];
        else if (c == '\\' && (next == '\\' || next == 'r' || next == 'x'))
            out << "\\\\";
        else
            out << value.substr(i, length);
        i += length == 0 ? 1 : length;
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
