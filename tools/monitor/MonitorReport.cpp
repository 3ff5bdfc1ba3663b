#include "MonitorReport.h"

#include <sstream>

#include "PlainText.h"
#include "ReportedRecord.h"
#include "Utf8.h"

namespace vorn::monitor {

namespace {

// A value may hold anything, also escape sequences that would retitle, recolour or
// overwrite the terminal: every control character but a line break and a tab, and every
// byte that is no text in the record's encoding, is shown as an escape, so what is
// printed is what the file holds. A backslash is doubled where it would read as the
// start of such an escape.
void PutLine(std::ostringstream& out, std::string_view key, std::string_view value) {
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
                        const Notification& notification, const std::vector<ReportedValue>& record) {
    std::ostringstream out;
    out << "--- #" << number << "  " << MomentText(when, Clock::Local) << "  message " << notification.message << " (0x"
        << std::hex << notification.message << std::dec << ")  wParam " << notification.wParam << "  lParam "
        << notification.lParam << '\n';
    for (const ReportedValue& value : record) PutLine(out, value.key, value.text);
    return out.str();
}

}  // namespace vorn::monitor
