// On Windows the record is in the ANSI code page: a data file that is not UTF-8 is taken
// as such unless --encoding names another code page, which is converted through UTF-16.

#include "TextEncoding.h"

#include <windows.h>

#include "PlainText.h"
#include "SendOptions.h"

namespace vorn::send {

const bool kForeignTextIsTheRecordsBytes = true;

namespace {

// The code page a name stands for: its number, CP or WINDOWS- and the number, or UTF-8.
UINT CodePageNamed(const std::string& name) {
    std::string lower;
    for (const char c : name) lower += AsciiLower(c);
    if (lower == "utf-8" || lower == "utf8") return CP_UTF8;
    std::string_view number = lower;
    for (const std::string_view prefix : {"windows-", "cp"})
        if (number.starts_with(prefix)) number.remove_prefix(prefix.size());
    const std::optional<UINT> page = WholeNumber<UINT>(number);
    if (!page || !IsValidCodePage(*page))
        throw UsageError("--encoding: the system knows no code page \"" + name + "\"");
    return *page;
}

// Empty when `bytes` hold something that is no text in the code page.
std::optional<std::wstring> WideFrom(UINT page, std::string_view bytes) {
    if (bytes.empty()) return std::wstring();
    const int size = static_cast<int>(bytes.size());
    const int n = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), n);
    return wide;
}

}  // namespace

std::string Utf8FromEncoding(std::string_view bytes, const std::string& name) {
    const UINT page = CodePageNamed(name);
    const std::optional<std::wstring> wide = WideFrom(page, bytes);
    if (!wide) {
        // The first line that is no text, for the message.
        std::size_t start = 0;
        while (start < bytes.size()) {
            const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
            if (!WideFrom(page, bytes.substr(start, end - start))) break;
            start = end + 1;
        }
        throw UsageError("data file line " + std::to_string(LineOfOffset(bytes, start)) + ": no text in code page " +
                         std::to_string(page));
    }
    if (wide->empty()) return {};
    const int size = static_cast<int>(wide->size());
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide->data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide->data(), size, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

}  // namespace vorn::send
