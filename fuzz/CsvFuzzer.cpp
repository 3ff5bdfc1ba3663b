// Any bytes as vorn-send's data file, through its CSV reader: no crash, and a file it
// takes reads the same with a second, plain reader (a state machine over the characters),
// and again after being written back out with every field quoted.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "CsvTable.h"

namespace {

using Records = std::vector<std::pair<std::size_t, std::vector<std::string>>>;

// The same rules, read one character at a time; nothing when the file cannot be read.
std::optional<Records> PlainRead(std::string text, char separator) {
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    const auto isSeparator = [&](char c) { return separator != vorn::tools::kNoSeparator && c == separator; };
    enum State { FieldStart, Plain, Quoted, QuoteSeen } state = FieldStart;
    Records records;
    std::vector<std::string> fields;
    std::string field;
    std::size_t line = 1, recordLine = 1;
    bool any = false;  // the record holds anything at all
    const auto endRecord = [&] {
        fields.push_back(field);
        if (any) records.emplace_back(recordLine, fields);
        fields.clear();
        field.clear();
        any = false;
        state = FieldStart;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool crlf = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if (state == FieldStart && fields.empty() && !any) recordLine = line;
        switch (state) {
            case Quoted:
                if (c == '"') {
                    state = QuoteSeen;
                } else {
                    if (c == '\n') ++line;
                    field += c;
                }
                continue;
            case QuoteSeen:
                if (c == '"') {
                    field += '"';
                    state = Quoted;
                    continue;
                }
                if (!isSeparator(c) && c != '\n' && !crlf) return std::nullopt;
                break;
            case FieldStart:
                if (c == '"') {
                    state = Quoted;
                    any = true;
                    continue;
                }
                break;
            case Plain: break;
        }
        if (isSeparator(c)) {
            fields.push_back(field);
            field.clear();
            any = true;
            state = FieldStart;
        } else if (c == '\n' || crlf) {
            if (crlf) ++i;
            endRecord();
            ++line;
        } else {
            field += c;
            any = true;
            state = Plain;
        }
    }
    if (state == Quoted) return std::nullopt;
    if (any || !fields.empty()) endRecord();
    return records;
}

Records Of(const vorn::tools::CsvTable& table) {
    Records records;
    for (const auto& record : table.records) records.emplace_back(record.line, record.fields);
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorn::tools;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CsvTable table;
    try {
        table = ReadCsv(text);
    } catch (const CsvError&) {
        // A file the reader refuses, the plain reader refuses too.
        if (PlainRead(text, CsvSeparator(text))) std::abort();
        return 0;
    }
    const std::optional<Records> plain = PlainRead(text, table.separator);
    if (!plain || *plain != Of(table)) std::abort();

    // Written back with every field quoted, the records read the same (their lines aside).
    // A header written back as one field is one field either way, so that file is read
    // as a file of one column: there is nothing to compare when its separator was another.
    if (table.records.empty() || (table.separator != kNoSeparator && table.records.front().fields.size() < 2)) return 0;
    std::string written;
    for (const CsvRecord& record : table.records) {
        for (std::size_t f = 0; f < record.fields.size(); ++f) {
            if (f) written += table.separator;
            written += '"';
            for (const char c : record.fields[f]) written += c == '"' ? std::string("\"\"") : std::string(1, c);
            written += '"';
        }
        written += "\r\n";
    }
    const CsvTable again = ReadCsv(written);
    if (again.records.size() != table.records.size()) std::abort();
    for (std::size_t r = 0; r < table.records.size(); ++r)
        if (again.records[r].fields != table.records[r].fields) std::abort();
    return 0;
}
