/*
 * Builds one line of JSON from a notification and the record read for it. JsonRecordLine writes
 * the numbers bare and passes each record value through JsonString, which goes through the bytes
 * one UTF-8 sequence at a time. Keys are inserted unescaped, so they must hold no quotes,
 * backslashes or control characters.
 */
#include "MonitorJson.h"

#include "PlainText.h"
#include "ReportedRecord.h"
#include "Utf8.h"

namespace vorn::monitor {

std::string JsonString(std::string_view bytes) {
    std::string out = "\"";
    while (!bytes.empty()) {
        const unsigned char c = static_cast<unsigned char>(bytes.front());
        const std::size_t length = Utf8SequenceLength(bytes);
        if (length == 0) {
            out += "\\udc";
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 15];
            bytes.remove_prefix(1);
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHexDigits[c >> 4];
                    out += kHexDigits[c & 15];
                } else {
                    out.append(bytes.substr(0, length));
                }
        }
        bytes.remove_prefix(length);
    }
    return out + '"';
}

std::string JsonRecordLine(std::uint64_t number, std::chrono::system_clock::time_point when,
                           const Notification& notification, const std::vector<ReportedValue>& record) {
    std::string out = "{\"number\":" + std::to_string(number) + ",\"time\":\"" + MomentText(when, Clock::Utc) +
                      "\",\"message\":" + std::to_string(notification.message) +
                      ",\"wParam\":" + std::to_string(notification.wParam) +
                      ",\"lParam\":" + std::to_string(notification.lParam);
    for (const ReportedValue& value : record) out += ",\"" + std::string(value.key) + "\":" + JsonString(value.text);
    return out + "}\n";
}

}  // namespace vorn::monitor
