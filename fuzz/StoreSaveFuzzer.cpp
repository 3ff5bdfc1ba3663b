// Any value bytes saved for the tool's own keys into any existing file: every value
// reads back byte for byte, and no other key or section appears, disappears or changes.
// A file that begins with the UTF-16LE mark refuses a value that is not UTF-8, and is
// then left as it was.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "FieldCatalogue.h"
#include "FuzzFile.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "VornError.h"

namespace {

// A second, plain reading of an INI file, written apart from the store's own.
struct Entry {
    int section;  // index into Parsed::sections, -1 before the first header
    std::string key;
    std::string rawLine;
};
struct Parsed {
    std::vector<std::string> sections;
    std::vector<Entry> entries;
};

std::string Trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

bool SameName(const std::string& a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y) return false;
    }
    return true;
}

bool IsUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        std::uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
            cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return false;
        i += n;
    }
    return true;
}

bool HasUtf16LeMark(const std::string& file) { return file.size() >= 2 && file[0] == '\xFF' && file[1] == '\xFE'; }

// The text of a file with a byte-order mark; unpaired surrogates become U+FFFD.
std::string TextOf(const std::string& file) {
    if (file.starts_with("\xEF\xBB\xBF")) return file.substr(3);
    if (!HasUtf16LeMark(file)) return file;
    std::u32string points;
    for (std::size_t i = 2; i + 1 < file.size(); i += 2) {
        const char32_t u = static_cast<unsigned char>(file[i]) | static_cast<unsigned char>(file[i + 1]) << 8;
        const bool low = u >= 0xDC00 && u < 0xE000;
        if (low && !points.empty() && points.back() >= 0xD800 && points.back() < 0xDC00)
            points.back() = 0x10000 + ((points.back() - 0xD800) << 10) + (u - 0xDC00);
        else
            points.push_back(u);
    }
    std::string text;
    for (char32_t c : points) {
        if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | c >> 6);
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            text += static_cast<char>(0xE0 | c >> 12);
            text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | c >> 18);
            text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

Parsed Parse(const std::string& file) {
    const std::string text = TextOf(file);
    Parsed p;
    std::string line;
    auto finish = [&] {
        const std::string t = Trimmed(line);
        // A '[' that is never closed makes no header.
        if (!t.empty() && t[0] == '[' && t.find(']') != std::string::npos) {
            std::string name = t.substr(1, t.rfind(']') - 1);
            p.sections.push_back(Trimmed(name));
        } else if (const auto eq = line.find('='); eq != std::string::npos) {
            p.entries.push_back({static_cast<int>(p.sections.size()) - 1, Trimmed(line.substr(0, eq)), line});
        }
        line.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            finish();
        } else if (text[i] == '\r') {
            finish();
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += text[i];
        }
    }
    if (!line.empty()) finish();
    return p;
}

int FirstSection(const Parsed& p, std::string_view name) {
    for (std::size_t i = 0; i < p.sections.size(); ++i)
        if (SameName(p.sections[i], name)) return static_cast<int>(i);
    return -1;
}

// The entries other than the ones the store owns: the first of each written key in
// the first section of its name. Section indexes become names, to compare across files.
std::vector<std::pair<std::string, std::string>> Others(
    const Parsed& p, const std::vector<std::pair<std::string_view, std::string_view>>& owned) {
    std::vector<bool> skip(p.entries.size(), false);
    for (const auto& [section, key] : owned) {
        const int s = FirstSection(p, section);
        if (s < 0) continue;
        for (std::size_t i = 0; i < p.entries.size(); ++i)
            if (p.entries[i].section == s && SameName(p.entries[i].key, key)) {
                skip[i] = true;
                break;
            }
    }
    std::vector<std::pair<std::string, std::string>> others;
    for (std::size_t i = 0; i < p.entries.size(); ++i)
        if (!skip[i])
            others.emplace_back(p.entries[i].section < 0 ? ""
                                                         : p.sections[static_cast<std::size_t>(p.entries[i].section)] +
                                                               "#" + std::to_string(p.entries[i].section),
                                p.entries[i].rawLine);
    return others;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorn;
    FuzzedDataProvider input(data, size);
    const std::string before = input.ConsumeRandomLengthString(4096);
    std::vector<std::pair<std::string_view, std::string_view>> keys;
    std::vector<std::string> values;
    while (input.remaining_bytes() > 0 && keys.size() < 6) {
        const std::size_t field = input.ConsumeIntegralInRange<std::size_t>(0, kFieldCount);
        keys.emplace_back(field == kFieldCount ? kSenderTypeSection : kMessageInfoSection,
                          field == kFieldCount ? kTypeKey : kFieldCatalogue[field].key);
        values.push_back(input.ConsumeRandomLengthString(512));
    }
    fuzz::WriteFuzzFile(before);
    {
        SettingsStore store = OpenSettingsStore(fuzz::FuzzFilePath());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string was = HasUtf16LeMark(before) ? fuzz::ReadFuzzFile() : std::string();
            try {
                store.WriteString(keys[i].first, keys[i].second, values[i]);
            } catch (const VornError&) {
                if (!HasUtf16LeMark(before) || IsUtf8(values[i]) || fuzz::ReadFuzzFile() != was) std::abort();
                keys.resize(i);  // the save stops at the refused key
                break;
            }
        }
    }
    SettingsStore store = OpenSettingsStore(fuzz::FuzzFilePath());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A key written twice holds the later value.
        std::size_t last = i;
        for (std::size_t j = i + 1; j < keys.size(); ++j)
            if (keys[j] == keys[i]) last = j;
        if (store.ReadString(keys[i].first, keys[i].second, "\x01missing") != values[last]) std::abort();
    }
    const Parsed was = Parse(before), is = Parse(fuzz::ReadFuzzFile());
    if (Others(was, keys) != Others(is, keys)) std::abort();
    // Sections only ever get added, at the end, and only the store's own.
    if (is.sections.size() < was.sections.size() ||
        !std::equal(was.sections.begin(), was.sections.end(), is.sections.begin()))
        std::abort();
    for (std::size_t i = was.sections.size(); i < is.sections.size(); ++i)
        if (is.sections[i] != kSenderTypeSection && is.sections[i] != kMessageInfoSection) std::abort();
    return 0;
}
