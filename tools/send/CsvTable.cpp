/*
 * Splits CSV text into records of fields in a single pass, after choosing the separator from the
 * header line. Quoted fields may hold separators, line breaks and doubled quotes; line numbers are
 * counted along the way, so that errors and records can name the line in the file.
 */
#include "CsvTable.h"

namespace vorn::send {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The separator the header line uses: the one of the two that stands there more often
// outside quotes, a comma on a tie.
char HeaderSeparator(std::string_view text) {
    std::size_t commas = 0, semicolons = 0;
    bool quoted = false;
    for (const char c : text) {
        // Both quotes of a doubled pair flip this, so the pair leaves it as it was. A header
        // `a;b;c,d` has two semicolons against one comma and gives ';'.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n') break;
        commas += c == ',';
        semicolons += c == ';';
    }
    return semicolons > commas ? ';' : ',';
}

}  // namespace

CsvTable ReadCsv(std::string_view text) {
    if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
    CsvTable table;
    table.separator = HeaderSeparator(text);
    std::size_t line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        CsvRecord record;
        record.line = line;
        const std::size_t start = i;
        for (;;) {  // one field after another until the record's line ends
            std::string field;
            if (i < text.size() && text[i] == '"') {
                // Kept for the error, since by the end of the text `line` may be far below the
                // opening quote.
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
                const bool ends = i >= text.size() || text[i] == table.separator || text[i] == '\n' ||
                                  (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
                if (!ends) throw CsvError(line, "text after a quoted field's closing quote");
            } else {
                // A carriage return ends the field only before a line feed; alone it is part of
                // the value.
                while (i < text.size() && text[i] != table.separator && text[i] != '\n' &&
                       !(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
                    field += text[i++];
            }
            record.fields.push_back(std::move(field));
            if (i < text.size() && text[i] == table.separator) {
                // A separator always promises another field, so `a,` at the end of the text gives
                // two, the second empty.
                ++i;
                continue;
            }
            break;
        }
        const bool emptyLine = i == start;  // nothing at all before its line end
        if (i < text.size() && text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') {
            ++i;
            ++line;
        }
        if (!emptyLine) table.records.push_back(std::move(record));
    }
    return table;
}

}  // namespace vorn::send
