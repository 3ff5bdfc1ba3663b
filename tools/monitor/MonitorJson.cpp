#include "MonitorJson.h"

#include <ctime>

#include "FieldCatalogue.h"
#include "RecordText.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "Utf8.h"

namespace vorn::monitor {

namespace {

constexpr char kHex[] = "0123456789abcdef";

std::string UtcTimeText(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", std::gmtime(&seconds));
    return std::string(text, n) + '.' + static_cast<char>('0' + millis / 100) +
           static_cast<char>('0' + millis / 10 % 10) + static_cast<char>('0' + millis % 10) + 'Z';
}

}  // namespace

std::string JsonString(std::string_view bytes) {
    std::string out = "\"";
    while (!bytes.empty()) {
        const unsigned char c = static_cast<unsigned char>(bytes.front());
        const std::size_t length = Utf8SequenceLength(bytes);
        if (length == 0) {
            out += "\\udc";
            out += kHex[c >> 4];
            out += kHex[c & 15];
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
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out.append(bytes.substr(0, length));
                }
        }
        bytes.remove_prefix(length);
    }
    return out + '"';
}

std::string JsonRecordLine(std::uint64_t number, std::chrono::system_clock::time_point when,
                           const Notification& notification, const std::string& settingsFile) {
    std::string out = "{\"number\":" + std::to_string(number) + ",\"time\":\"" + UtcTimeText(when) +
                      "\",\"message\":" + std::to_string(notification.message) +
                      ",\"wParam\":" + std::to_string(notification.wParam) +
                      ",\"lParam\":" + std::to_string(notification.lParam);
    SettingsStore store = OpenSettingsStore(settingsFile);
    const auto put = [&](std::string_view key, const std::string& value) {
        out += ",\"" + std::string(key) + "\":" + JsonString(RecordTextToUtf8(value));
    };
    put(kTypeKey, store.ReadString(kSenderTypeSection, kTypeKey, ""));
    for (const FieldSpec& field : kFieldCatalogue) put(field.key, store.ReadString(kMessageInfoSection, field.key, ""));
    return out + "}\n";
}

}  // namespace vorn::monitor
