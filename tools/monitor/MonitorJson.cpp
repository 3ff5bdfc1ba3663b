#include "MonitorJson.h"

#include <ctime>

#include "FieldCatalogue.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"

namespace vorn::monitor {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// The length of the valid UTF-8 sequence at the start of `s`, or 0 (RFC 3629: no
// overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t ValidSequenceLength(std::string_view s) {
    const auto byte = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    const auto in = [](unsigned b, unsigned low, unsigned high) { return b >= low && b <= high; };
    const unsigned lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // the second byte's range
    if (in(lead, 0xC2, 0xDF)) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if (in(lead, 0xE1, 0xEC) || in(lead, 0xEE, 0xEF)) length = 3;
    else if (lead == 0xED) length = 3, high = 0x9F;
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (in(lead, 0xF1, 0xF3)) length = 4;
    else if (lead == 0xF4) length = 4, high = 0x8F;
    else return 0;
    if (!in(byte(1), low, high)) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!in(byte(i), 0x80, 0xBF)) return 0;
    return length;
}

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
        const std::size_t length = ValidSequenceLength(bytes);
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
        out += ",\"" + std::string(key) + "\":" + JsonString(value);
    };
    put(kTypeKey, store.ReadString(kSenderTypeSection, kTypeKey, ""));
    for (const FieldSpec& field : kFieldCatalogue) put(field.key, store.ReadString(kMessageInfoSection, field.key, ""));
    return out + "}\n";
}

}  // namespace vorn::monitor
