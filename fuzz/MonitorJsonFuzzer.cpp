// Any bytes as a record, through the stand-in monitor's JSON writer, read back by an
// independent JSON parser: the line is valid JSON whatever the file holds, each value
// gives back the bytes the store read, and \udcXX stands only for a byte that is no
// UTF-8 (so never for one below 0x80).
//
// The parser refuses a lone surrogate escape, the monitor's way of carrying such a
// byte; each \udcXX is read as the private-use U+F7XX instead and mapped back.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FieldCatalogue.h"
#include "FuzzFile.h"
#include "MonitorJson.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"

namespace {

// The JSON text with each \udcXX turned into \uf7XX; false when one stands for a byte below 0x80.
bool MarkEscapedBytes(std::string& json) {
    for (std::size_t at = json.find("\\udc"); at != std::string::npos; at = json.find("\\udc", at + 1)) {
        std::size_t backslashes = 0;  // an escaped backslash followed by "udc" is text
        while (at > backslashes && json[at - backslashes - 1] == '\\') ++backslashes;
        if (backslashes % 2 == 1) continue;
        const std::string hex = json.substr(at + 4, 2);
        if (hex.size() != 2 || std::stoi(hex, nullptr, 16) < 0x80) return false;
        json.replace(at + 2, 2, "f7");
    }
    return true;
}

// A parsed value with each U+F7XX back as the byte XX; nothing when the value itself
// held such a character as text, which cannot then be told apart.
std::optional<std::string> Unmarked(const std::string& utf8, const std::string& expected) {
    if (expected.find("\xEF\x9C") != std::string::npos || expected.find("\xEF\x9D") != std::string::npos ||
        expected.find("\xEF\x9E") != std::string::npos || expected.find("\xEF\x9F") != std::string::npos)
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == 0xEF && i + 2 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xFC) == 0x9C) {
            // U+F7XX is EF 9C..9F xx: its low byte is XX.
            const unsigned code = (static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6 |
                                  (static_cast<unsigned char>(utf8[i + 2]) & 0x3F);
            out += static_cast<char>(code & 0xFF);
            i += 2;
        } else {
            out += utf8[i];
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorn;
    // The bytes as the settings file itself: the JSON shows whatever the store reads from it.
    fuzz::WriteFuzzFile(std::string(reinterpret_cast<const char*>(data), size));
    std::string line = monitor::JsonRecordLine(1, {}, monitor::Notification{1026, 0, 0},
                                               monitor::ReadReportedRecord(fuzz::FuzzFilePath()));
    if (line.empty() || line.back() != '\n') std::abort();
    if (!MarkEscapedBytes(line)) std::abort();
    const nlohmann::json record = nlohmann::json::parse(line);  // throws, and so fails, on invalid JSON

    SettingsStore store = OpenSettingsStore(fuzz::FuzzFilePath());
    std::vector<std::pair<std::string, std::string>> expected{
        {std::string(kTypeKey), store.ReadString(kSenderTypeSection, kTypeKey, "")}};
    for (const FieldSpec& f : kFieldCatalogue)
        expected.emplace_back(std::string(f.key), store.ReadString(kMessageInfoSection, f.key, ""));
    for (const auto& [key, value] : expected) {
        const std::optional<std::string> read = Unmarked(record.at(key).get<std::string>(), value);
        if (read && *read != value) std::abort();
    }
    return 0;
}
