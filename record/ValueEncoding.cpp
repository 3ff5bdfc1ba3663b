#include "ValueEncoding.h"

#include "PlainText.h"

namespace vorn {

namespace {

bool IsQuote(char c) { return c == '"' || c == '\''; }

}  // namespace

bool NeedsEncoding(std::string_view value) {
    if (value.empty()) return false;
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return true;
    if (IsBlank(value.front()) || IsBlank(value.back())) return true;
    return value.size() >= 2 && IsQuote(value.front()) && value.front() == value.back();
}

std::string EncodeValue(std::string_view value) {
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

std::string DecodeValue(std::string_view stored) {
    if (stored.size() < 2 || stored.front() != '"' || stored.back() != '"') return std::string(stored);
    std::string_view inner = stored.substr(1, stored.size() - 2);
    std::string out;
    out.reserve(inner.size());
    // The text between escapes goes over whole: a value of megabytes has few escapes to its length.
    for (std::size_t at = inner.find('\\'); at != std::string_view::npos; at = inner.find('\\')) {
        out.append(inner.substr(0, at));
        const char escaped = at + 1 < inner.size() ? inner[at + 1] : '\0';
        switch (escaped) {
            case '\\': out += '\\'; break;
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            case '0': out += '\0'; break;
            default:  // not an escape: the backslash stands for itself
                out += '\\';
                inner.remove_prefix(at + 1);
                continue;
        }
        inner.remove_prefix(at + 2);
    }
    out.append(inner);
    return out;
}

}  // namespace vorn
