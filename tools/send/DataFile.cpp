/*
 * Turns a data file's bytes into the rows to send, and throws a UsageError, with the line where
 * there is one, at the first thing it cannot take. The bytes are first settled as UTF-8 text or as
 * the record's own encoding, then split by ReadCsv; the header decides what each column is, and
 * every later row is read by that column list. The choice of encoding holds to the end: it decides
 * how names and messages are shown and whether field values still need converting.
 */
#include "DataFile.h"

#include <algorithm>

#include "CatalogueKeyMatch.h"
#include "CsvTable.h"
#include "DataFileColumns.h"
#include "IniText.h"
#include "PlainText.h"
#include "RecordText.h"
#include "TextEncoding.h"
#include "TypedText.h"
#include "UsageError.h"
#include "Utf8.h"

namespace vorn::send {

namespace {

using tools::CsvError;
using tools::CsvRecord;
using tools::CsvTable;
using tools::kExpectColumn;
using tools::kNameColumn;
using tools::kTypeColumn;
using tools::ReadCsv;

UsageError AtLine(std::size_t line, const std::string& what) {
    return UsageError("data file line " + std::to_string(line) + ": " + what);
}

// What a column is: a field's key, or one of the columns of the run itself.
enum class Column { Field, Name, Expect, Type };

bool AllEmpty(const std::vector<std::string>& cells, std::size_t from = 0) {
    // The start is capped at the cell count, so a `from` past the end gives an empty range, which
    // counts as all empty.
    return std::all_of(cells.begin() + static_cast<std::ptrdiff_t>(std::min(from, cells.size())), cells.end(),
                       [](const std::string& cell) { return cell.empty(); });
}

// The offset of the first byte that is not part of valid UTF-8.
std::size_t FirstForeignByte(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t length = Utf8SequenceLength(bytes.substr(at));
        if (length == 0) break;
        at += length;
    }
    return at;
}

}  // namespace

DataFile ReadDataFile(std::string_view bytes, const std::optional<std::string>& encoding) {
    // The file as UTF-8 text, or (on Windows, where nothing says otherwise) as the record's bytes.
    std::string converted;
    bool text = true;
    if (encoding) {
        converted = Utf8FromEncoding(bytes, *encoding);
        // `bytes` now views `converted`, which therefore has to live as long as the parsing does.
        bytes = converted;
    } else if (!IsValidUtf8(bytes)) {
        // Where foreign text is not taken as the record's bytes, guessing an encoding could send
        // wrong characters unnoticed, so the first bad byte's line is reported instead.
        if (!kForeignTextIsTheRecordsBytes)
            throw AtLine(LineOfOffset(bytes, FirstForeignByte(bytes)),
                         "not UTF-8; save the file as UTF-8, or name its encoding (such as --encoding CP1251)");
        text = false;
    }
    // A cell as UTF-8 text, for names and messages.
    const auto asUtf8 = [&](const std::string& cell) { return text ? cell : RecordTextToUtf8(cell); };

    CsvTable table;
    try {
        table = ReadCsv(bytes);
    } catch (const CsvError& error) {
        // Rethrown as a UsageError, so that a CSV mistake reads like the other data file errors.
        throw AtLine(error.Line(), error.what());
    }
    // A spreadsheet's empty row (";;;") is no message; a row of quoted empties ("";"") is
    // one whose values are all empty.
    std::erase_if(table.records, [](const CsvRecord& record) { return !record.anyQuoted && AllEmpty(record.fields); });
    if (table.records.empty()) throw UsageError("the data file has no header row");

    const CsvRecord& header = table.records.front();
    // With `dwId;name;;` the width is 2, while in `dwId;;name` the gap stays inside it and is
    // refused below as column 2 without a name.
    std::size_t width = header.fields.size();  // without the empty cells at its end
    while (width > 0 && TrimBlanks(header.fields[width - 1]).empty()) --width;
    if (width == 0) throw AtLine(header.line, "the header row names no column");
    DataFile file;
    struct HeaderColumn {
        Column kind;
        // The catalogue's or the constant's spelling, not the typed one, so two spellings of one
        // key that differ only in case are caught as a duplicate.
        std::string_view id;  // the field's key, or the column's own name
    };
    std::vector<HeaderColumn> columns;
    for (std::size_t c = 0; c < width; ++c) {
        const std::string_view typed = TrimBlanks(header.fields[c]);
        HeaderColumn column{};
        if (typed.empty()) {
            // The run's own columns are tried before the catalogue, so a field whose key matched
            // one of them could not be reached.
            throw AtLine(header.line, "column " + std::to_string(c + 1) + " has no name");
        } else if (ini::NamesMatch(typed, kNameColumn)) {
            column = {Column::Name, kNameColumn};
        } else if (ini::NamesMatch(typed, kExpectColumn)) {
            column = {Column::Expect, kExpectColumn};
        } else if (ini::NamesMatch(typed, kTypeColumn)) {
            column = {Column::Type, kTypeColumn};
        } else if (const FieldSpec* field = MatchCatalogueKey(typed)) {
            column = {Column::Field, field->key};
            file.keys.push_back(field->key);
        } else {
            throw AtLine(header.line, "unknown column \"" + asUtf8(std::string(typed)) + "\"" + NearestKeyHint(typed));
        }
        if (std::any_of(columns.begin(), columns.end(), [&](const HeaderColumn& c) { return c.id == column.id; }))
            throw AtLine(header.line, "the column " + std::string(column.id) + " is given twice");
        columns.push_back(column);
    }

    for (auto record = table.records.begin() + 1; record != table.records.end(); ++record) {
        const std::size_t cells = record->fields.size();
        // Short rows are refused, while extra cells pass if they are empty. Under three columns,
        // `1;2;3;;` is taken, but `1;2` and `1;2;3;4` are not.
        if (cells < columns.size() || !AllEmpty(record->fields, columns.size()))
            throw AtLine(record->line,
                         std::to_string(cells) + " cells where the header has " + std::to_string(columns.size()));
        DataRow row;
        row.line = record->line;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string& cell = record->fields[c];
            switch (columns[c].kind) {
                case Column::Name: row.name = asUtf8(cell); break;
                case Column::Expect: {
                    const std::string_view number = TrimBlanks(cell);
                    // An empty cell leaves expect unset, which is different from expecting 0.
                    if (number.empty()) break;
                    row.expect = WholeNumber<std::int32_t>(number);
                    if (!row.expect)
                        throw AtLine(record->line, "expect wants a signed 32-bit number, not \"" + asUtf8(cell) + "\"");
                    break;
                }
                case Column::Type: {
                    const std::string_view mode = TrimBlanks(cell);
                    // Only 0 sets row.single; an empty cell and 1 both leave it at its default.
                    if (mode == "0")
                        row.single = true;
                    else if (!mode.empty() && mode != "1")
                        throw AtLine(record->line, "Type wants 0 (a single send) or 1 (a batch message), not \"" +
                                                       asUtf8(cell) + "\"");
                    break;
                }
                case Column::Field: {
                    // Values are added in column order, the same order as file.keys. Text is
                    // converted to the record's encoding, with the line and key given for its
                    // error messages; a cell that already holds the record's bytes is taken
                    // unchanged, as converting it again would garble it.
                    const std::string_view key = columns[c].id;
                    row.values.emplace_back(
                        key, text ? RecordBytesOfTypedText(cell, "data file line " + std::to_string(record->line) +
                                                                     ": " + std::string(key))
                                  : cell);
                    break;
                }
            }
        }
        file.rows.push_back(std::move(row));
    }
    // Reported at the header's line, as there is no row to point to.
    if (file.rows.empty()) throw AtLine(header.line, "a header row and no rows under it: nothing to send");
    return file;
}

}  // namespace vorn::send
