#pragma once
// vorn-send --data: the messages of a scenario run, one per data row of a CSV file whose
// header row names the fields (as --set names them) and, optionally, the columns "name"
// (the row's name in reports), "expect" (the answer the monitor should give) and "Type"
// (0: the row is a single send, notified once; 1 or empty: a batch message, as every row
// is without the column), as the monitor's recording writes them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::send {

struct DataRow {
    std::size_t line = 0;                                          // where the row starts in the file
    std::string name;                                              // as UTF-8; empty when the file gives none
    std::optional<std::int32_t> expect;                            // none when the cell is empty or there is no column
    bool single = false;                                           // a single send, not a batch message
    std::vector<std::pair<std::string_view, std::string>> values;  // catalogue key, the record's bytes
};

struct DataFile {
    std::vector<std::string_view> keys;  // the fields the file gives, taken whole by each row
    std::vector<DataRow> rows;
};

// The whole file read and checked, as spreadsheets write it: throws UsageError naming the
// line of the first fault. Rows whose cells are all empty are no rows, and empty cells
// at the end of the header and of a row (the separators a spreadsheet leaves at the end)
// are no cells; a file with no rows is refused. A file that is valid UTF-8, or that
// `encoding` names the encoding of, is text, converted to the record's encoding; any
// other file is refused, but on Windows, where it is taken as the record's own bytes
// (the code page a spreadsheet saves in there).
DataFile ReadDataFile(std::string_view bytes, const std::optional<std::string>& encoding = std::nullopt);

}  // namespace vorn::send
