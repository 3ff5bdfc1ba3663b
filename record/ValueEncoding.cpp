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
    const std::string_view inner = stored.substr(1, stored.size() - 2);
    std::string out;
    out.reserve(inner.size());
    for (std::size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == '\\' && i + 1 < inner.size()) {
            switch (inner[i + 1]) {
                case '\\':
                    out += '\\';
                    ++i;
                    continue;
                case 'r':
                    out += '\r';
                    ++i;
                    continue;
                case 'n':
                    out += '\n';
                    ++i;
                    continue;
                case '0':
                    out += '\0';
                    ++i;
                    continue;
                default: break;
            }
        }
        out += inner[i];
    }
    return out;
}

}  // namespace vorn
