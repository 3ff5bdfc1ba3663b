// On Windows the record is in the ANSI code page: a data file that is not UTF-8 is taken
// as such unless --encoding names another code page, which is converted through UTF-16.

#include "TextEncoding.h"

#include <windows.h>

#include "CodePageText.h"
#include "PlainText.h"
#include "UsageError.h"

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

}  // namespace

std::string Utf8FromEncoding(std::string_view bytes, const std::string& name) {
    const UINT page = CodePageNamed(name);
    const auto codePage = static_cast<CodePage>(page);
    const std::optional<std::wstring> wide = WideFromCodePageStrictly(codePage, bytes);
    if (!wide) {
        // The first line that is no text, for the message.
        std::size_t start = 0;
        while (start < bytes.size()) {
            const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
            if (!WideFromCodePageStrictly(codePage, bytes.substr(start, end - start))) break;
            start = end + 1;
        }
        throw UsageError("data file line " + std::to_string(LineOfOffset(bytes, start)) + ": no text in code page " +
                         std::to_string(page));
    }
    return CodePageFromWide(CodePage::Utf8, *wide);
}

}  // namespace vorn::send
