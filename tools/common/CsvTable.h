#pragma once
// CSV as spreadsheets write it: records of fields, comma or semicolon separated (the
// header decides: semicolons when it has more fields read with them than with commas, as
// a Russian spreadsheet writes; neither when it is one field either way, so that a file
// of one column takes both in its cells), fields in double quotes holding separators,
// line breaks and doubled quotes, CRLF or LF line ends (a lone CR is text), a UTF-8
// byte-order mark dropped. Read by vorn-send's data files, written by the monitor's
// recording.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::tools {

struct CsvRecord {
    std::size_t line = 0;  // where it starts, 1 for the first line
    std::vector<std::string> fields;
    bool anyQuoted = false;  // a field in quotes, "" too: the record is meant, empty or not
};

inline constexpr char kNoSeparator = '\0';  // a file of one column: every record is one field

struct CsvTable {
    char separator = ',';            // or kNoSeparator
    std::vector<CsvRecord> records;  // empty lines left out
};

// What CSV cannot be read, and the line where the trouble starts.
class CsvError : public std::runtime_error {
public:
    CsvError(std::size_t line, const std::string& what) : std::runtime_error(what), line_(line) {}
    std::size_t Line() const { return line_; }

private:
    std::size_t line_;
};

CsvTable ReadCsv(std::string_view text);

// The separator the header uses: a semicolon when the first record has more fields read
// with semicolons than with commas; kNoSeparator when it is one field either way; else a
// comma.
char CsvSeparator(std::string_view text);

// One field as ReadCsv gives it back whole: in quotes (each quote doubled) where it holds
// a quote, a comma, a semicolon, a line break or a carriage return, or is empty; as it is
// otherwise.
std::string CsvField(std::string_view value);

}  // namespace vorn::tools
