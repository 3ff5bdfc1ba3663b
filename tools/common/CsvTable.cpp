#include "CsvTable.h"

#include <optional>

namespace vorn::tools {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsSeparator(char c, char separator) { return separator != kNoSeparator && c == separator; }

// A line ends at LF or CRLF; a CR alone is text.
bool LineEndsAt(std::string_view text, std::size_t i) {
    return text[i] == '\n' || (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
}

// Reads the record that starts at `i` (moving `i` and `line` past its line end); nothing
// when `i` stands at an empty line, which is left out.
std::optional<CsvRecord> ReadRecord(std::string_view text, char separator, std::size_t& i, std::size_t& line) {
    CsvRecord record;
    record.line = line;
    const std::size_t start = i;
    for (;;) {  // one field after another until the record's line ends
        std::string field;
        if (i < text.size() && text[i] == '"') {
            record.anyQuoted = true;
            const std::size_t opened = line;
            for (++i;; ++i) {
                if (i >= text.size()) throw CsvError(opened, "a quoted field is never closed");
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (text[i] == '\n') ++line;
                field += text[i];
            }
            if (i < text.size() && !IsSeparator(text[i], separator) && !LineEndsAt(text, i))
                throw CsvError(line, "text after a quoted field's closing quote");
        } else {
            while (i < text.size() && !IsSeparator(text[i], separator) && !LineEndsAt(text, i)) field += text[i++];
        }
        record.fields.push_back(std::move(field));
        if (i < text.size() && IsSeparator(text[i], separator)) {
            ++i;
            continue;
        }
        break;
    }
    const bool empty = i == start;  // nothing at all before its line end
    if (i < text.size() && text[i] == '\r') ++i;
    if (i < text.size() && text[i] == '\n') {
        ++i;
        ++line;
    }
    if (empty) return std::nullopt;
    return record;
}

// How many fields the first record has with this separator; 0 when it cannot be read so.
std::size_t HeaderFields(std::string_view text, char separator) {
    std::size_t i = 0, line = 1;
    try {
        while (i < text.size())
            if (const std::optional<CsvRecord> header = ReadRecord(text, separator, i, line))
                return header->fields.size();
    } catch (const CsvError&) {}
    return 0;
}

// The text after one byte-order mark, if it has one.
std::string_view WithoutMark(std::string_view text) {
    return text.starts_with(kUtf8Mark) ? text.substr(kUtf8Mark.size()) : text;
}

char SeparatorOf(std::string_view unmarked) {
    const std::size_t semicolons = HeaderFields(unmarked, ';'), commas = HeaderFields(unmarked, ',');
    if (semicolons == 1 && commas == 1) return kNoSeparator;
    return semicolons > commas ? ';' : ',';
}

}  // namespace

char CsvSeparator(std::string_view text) { return SeparatorOf(WithoutMark(text)); }

CsvTable ReadCsv(std::string_view text) {
    text = WithoutMark(text);  // one mark only: a second is text of the first cell
    CsvTable table;
    table.separator = SeparatorOf(text);
    std::size_t i = 0, line = 1;
    while (i < text.size())
        if (std::optional<CsvRecord> record = ReadRecord(text, table.separator, i, line))
            table.records.push_back(std::move(*record));
    return table;
}

std::string CsvField(std::string_view value) {
    // Quoted when empty too: a row of empty values stays a row (one unquoted is no row).
    if (!value.empty() && value.find_first_of("\",;\r\n") == std::string_view::npos) return std::string(value);
    std::string field = "\"";
    for (const char c : value) {
        if (c == '"') field += '"';
        field += c;
    }
    return field + '"';
}

}  // namespace vorn::tools
