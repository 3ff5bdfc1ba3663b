#include "DataFile.h"

#include <algorithm>

#include "CatalogueKeyMatch.h"
#include "CsvTable.h"
#include "IniText.h"
#include "PlainText.h"
#include "RecordText.h"
#include "SendOptions.h"
#include "TypedText.h"
#include "Utf8.h"

namespace vorn::send {

namespace {

constexpr std::string_view kNameColumn = "name";
constexpr std::string_view kExpectColumn = "expect";

UsageError AtLine(std::size_t line, const std::string& what) {
    return UsageError("data file line " + std::to_string(line) + ": " + what);
}

// What a column is: a field's key, or one of the two columns of the run itself.
enum class Column { Field, Name, Expect };

}  // namespace

DataFile ReadDataFile(std::string_view bytes) {
    CsvTable table;
    try {
        table = ReadCsv(bytes);
    } catch (const CsvError& error) {
        throw AtLine(error.Line(), error.what());
    }
    if (table.records.empty()) throw UsageError("the data file has no header row");
    const bool text = IsValidUtf8(bytes);

    const CsvRecord& header = table.records.front();
    DataFile file;
    struct HeaderColumn {
        Column kind;
        std::string_view id;  // the field's key, or the column's own name
    };
    std::vector<HeaderColumn> columns;
    for (const std::string& cell : header.fields) {
        const std::string_view typed = TrimBlanks(cell);
        HeaderColumn column{};
        if (ini::NamesMatch(typed, kNameColumn)) {
            column = {Column::Name, kNameColumn};
        } else if (ini::NamesMatch(typed, kExpectColumn)) {
            column = {Column::Expect, kExpectColumn};
        } else if (const FieldSpec* field = MatchCatalogueKey(typed)) {
            column = {Column::Field, field->key};
            file.keys.push_back(field->key);
        } else {
            throw AtLine(header.line, "unknown column \"" + std::string(typed) + "\"; the nearest key is " +
                                          std::string(NearestCatalogueKey(typed)));
        }
        if (std::any_of(columns.begin(), columns.end(), [&](const HeaderColumn& c) { return c.id == column.id; }))
            throw AtLine(header.line, "the column " + std::string(column.id) + " is given twice");
        columns.push_back(column);
    }

    for (auto record = table.records.begin() + 1; record != table.records.end(); ++record) {
        if (record->fields.size() != columns.size())
            throw AtLine(record->line, std::to_string(record->fields.size()) + " cells where the header has " +
                                           std::to_string(columns.size()));
        DataRow row;
        row.line = record->line;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string& cell = record->fields[c];
            switch (columns[c].kind) {
                case Column::Name: row.name = text ? cell : RecordTextToUtf8(cell); break;
                case Column::Expect: {
                    const std::string_view number = TrimBlanks(cell);
                    if (number.empty()) break;
                    row.expect = WholeNumber<std::int32_t>(number);
                    if (!row.expect)
                        throw AtLine(record->line, "expect wants a signed 32-bit number, not \"" + cell + "\"");
                    break;
                }
                case Column::Field: {
                    const std::string_view key = columns[c].id;
                    if (!text) {
                        row.values.emplace_back(key, cell);
                        break;
                    }
                    row.values.emplace_back(
                        key, RecordBytesOfTypedText(
                                 cell, "data file line " + std::to_string(record->line) + ": " + std::string(key)));
                    break;
                }
            }
        }
        file.rows.push_back(std::move(row));
    }
    return file;
}

}  // namespace vorn::send
