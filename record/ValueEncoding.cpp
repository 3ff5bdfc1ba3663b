/*
 * Turns values into a form that survives one line of the settings file, and back. The outer pair
 * of quotes is for the reader to strip; the inner pair that remains tells the decoder that the
 * value was encoded.
 */
#include "ValueEncoding.h"

#include <algorithm>
#include <cstring>

#include "PlainText.h"

namespace vorn {

namespace {

bool IsQuote(char c) { return c == '"' || c == '\''; }

}  // namespace

bool NeedsEncoding(std::string_view value) {
    if (value.empty()) return false;
    // The length is given because the NUL would otherwise end the set after two characters.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return true;
    if (IsBlank(value.front()) || IsBlank(value.back())) return true;
    return value.size() >= 2 && IsQuote(value.front()) && value.front() == value.back();
}

std::string EncodeValue(std::string_view value) {
    // A backslash alone does not call for encoding: C:\new is written plainly and, having no
    // quotes around it, is not unescaped when read.
    if (!NeedsEncoding(value)) return std::string(value);
    std::string out = "\"\"";
    out.reserve(value.size() + 8);
    for (const char c : value) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\0': out += "\\0"; break;
            default: out += c;
        }
    }
    out += "\"\"";
    return out;
}

std::string DecodeValue(std::string_view stored) { return DecodeValueInPlace(std::string(stored)); }

std::string DecodeValueInPlace(std::string stored) {
    // Without the inner pair the value was written plainly, so its backslashes must stay
    // untouched.
    if (stored.size() < 2 || stored.front() != '"' || stored.back() != '"') return stored;
    // Each step writes at `to`, never past what it has read.
    std::size_t to = 0;
    for (std::size_t from = 1, end = stored.size() - 1; from < end;) {
        // Clamping covers both no backslash found and the closing quote, so the last run of text
        // ends before that quote.
        const std::size_t at = std::min(stored.find('\\', from), end);
        std::memmove(stored.data() + to, stored.data() + from, at - from);
        to += at - from;
        if (at == end) break;
        // A backslash right before the closing quote has no partner; the NUL chosen here leads to
        // the default case, which keeps it.
        const char escaped = at + 1 < end ? stored[at + 1] : '\0';
        char decoded = '\\';
        switch (escaped) {
            case '\\': decoded = '\\'; break;
            case 'r': decoded = '\r'; break;
            case 'n': decoded = '\n'; break;
            case '0': decoded = '\0'; break;
            default:  // not an escape: the backslash stands for itself
                stored[to++] = '\\';
                from = at + 1;
                continue;
        }
        stored[to++] = decoded;
        from = at + 2;
    }
    stored.resize(to);
    return stored;
}

}  // namespace vorn
