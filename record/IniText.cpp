#include "IniText.h"

#include <cstring>

#include "PlainText.h"

namespace vorn::ini {

bool NamesMatch(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

namespace {

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;   // before the line ending
    std::size_t next = 0;  // after the line ending
    bool HasEnding() const { return next > end; }
};

class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}
    bool Next(Line& line) {
        if (pos_ >= text_.size()) return false;
        line.begin = pos_;
        line.end = LineBreakFrom(pos_);
        line.next = line.end;
        if (line.end < text_.size()) {
            const bool crlf = text_[line.end] == '\r' && line.end + 1 < text_.size() && text_[line.end + 1] == '\n';
            line.next += crlf ? 2 : 1;
        }
        pos_ = line.next;
        return true;
    }

private:
    // The first CR or LF at or after `from`, or the text's end. Found with memchr, as a
    // value of megabytes (a Txt set by a script) is one line that every look-up crosses.
    std::size_t LineBreakFrom(std::size_t from) const {
        const char* begin = text_.data() + from;
        std::size_t room = text_.size() - from;
        if (const void* lf = std::memchr(begin, '\n', room)) room = static_cast<const char*>(lf) - begin;
        if (const void* cr = std::memchr(begin, '\r', room)) room = static_cast<const char*>(cr) - begin;
        return from + room;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// The section name of a header line, or nothing for any other line. A line that opens
// a bracket and never closes it is no header: it belongs to the section above.
std::optional<std::string_view> HeaderName(std::string_view line) {
    std::string_view s = line;
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    if (s.empty() || s.front() != '[') return std::nullopt;
    s.remove_prefix(1);
    const std::size_t close = s.rfind(']');
    if (close == std::string_view::npos) return std::nullopt;
    return TrimBlanks(s.substr(0, close));
}

struct Location {
    bool sectionFound = false;
    bool hasAnchor = false;
    Line anchor;                                       // the section's last key line, or its header when it has no keys
    std::size_t firstHeader = std::string_view::npos;  // where the lines above every header end
    bool keyFound = false;
    Line keyLine;
    std::size_t valueBegin = 0;  // first byte after "key=" and the blanks after it
};

// `section` and `key` come trimmed. Section "" is the lines above the first header.
Location Locate(std::string_view text, std::string_view section, std::string_view key) {
    Location loc;
    loc.sectionFound = section.empty();
    LineReader reader(text);
    Line line;
    while (reader.Next(line)) {
        const std::string_view content = text.substr(line.begin, line.end - line.begin);
        if (const auto name = HeaderName(content)) {
            if (loc.firstHeader == std::string_view::npos) loc.firstHeader = line.begin;
            if (loc.sectionFound) break;  // the first matching section ends here
            if (NamesMatch(*name, section)) {
                loc.sectionFound = true;
                loc.hasAnchor = true;
                loc.anchor = line;
            }
            continue;
        }
        if (!loc.sectionFound) continue;
        const std::size_t eq = content.find('=');
        if (eq == std::string_view::npos) continue;
        loc.hasAnchor = true;
        loc.anchor = line;
        if (NamesMatch(TrimBlanks(content.substr(0, eq)), key)) {
            loc.keyFound = true;
            loc.keyLine = line;
            std::size_t v = line.begin + eq + 1;
            while (v < line.end && IsBlank(text[v])) ++v;
            loc.valueBegin = v;
            return loc;
        }
    }
    return loc;
}

std::string_view LineEnding(std::string_view text, std::string_view fallback) {
    const std::size_t brk = text.find_first_of("\r\n");
    if (brk == std::string_view::npos) return fallback;
    if (text[brk] == '\n') return "\n";
    return (brk + 1 < text.size() && text[brk + 1] == '\n') ? std::string_view("\r\n") : std::string_view("\r");
}

}  // namespace

std::optional<std::string> FindValue(std::string_view text, std::string_view section, std::string_view key) {
    const Location loc = Locate(text, TrimBlanks(section), TrimBlanks(key));
    if (!loc.keyFound) return std::nullopt;
    std::string_view value = text.substr(loc.valueBegin, loc.keyLine.end - loc.valueBegin);
    value = value.substr(0, value.find('\0'));
    value = TrimBlanks(value);
    if (value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\''))
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

Edit EditForValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value,
                  std::string_view newFileEol) {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    const Location loc = Locate(text, section, key);
    const std::string_view eol = LineEnding(text, newFileEol);
    const bool endsInBreak = !text.empty() && (text.back() == '\n' || text.back() == '\r');
    const auto line = [&] { return std::string(key).append("=").append(value); };
    Edit edit;
    if (loc.keyFound) {
        edit.at = loc.valueBegin;
        edit.erase = loc.keyLine.end - loc.valueBegin;
        edit.insert = value;
    } else if (loc.hasAnchor && loc.anchor.HasEnding()) {
        edit.at = loc.anchor.next;
        edit.insert.append(line()).append(eol);
    } else if (loc.sectionFound && !loc.hasAnchor && loc.firstHeader != std::string_view::npos) {
        edit.at = loc.firstHeader;  // the lines above the first header hold no key yet
        edit.insert.append(line()).append(eol);
    } else if (loc.sectionFound) {  // the section runs to the end of the file
        edit.at = text.size();
        if (endsInBreak || text.empty())
            edit.insert.append(line()).append(eol);
        else
            edit.insert.append(eol).append(line());
    } else {
        edit.at = text.size();
        if (!text.empty() && !endsInBreak) edit.insert.append(eol);
        edit.insert.append("[").append(section).append("]").append(eol);
        edit.insert.append(line()).append(eol);
    }
    return edit;
}

}  // namespace vorn::ini
