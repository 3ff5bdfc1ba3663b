#include "DataFile.h"

#include <algorithm>
#include <charconv>

#include "CatalogueKeyMatch.h"
#include "CsvTable.h"
#include "IniText.h"
#include "PlainText.h"
#include "RecordText.h"
#include "SendOptions.h"
#include "Utf8.h"

namespace vorn::send {

namespace {

constexpr std::string_view kNameColumn = "name";
constexpr std::string_view kExpectColumn = "expect";

UsageError AtLine(std::size_t line, const std::string& what) {
    return UsageError("data file line " + std::to_string(line) + ": " + what);
}

std::string CodePointName(char32_t code) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (int shift = code > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) hex += kDigits[(code >> shift) & 0xF];
    return "U+" + hex;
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
    std::vector<Column> columns;
    std::vector<std::string_view> seen;
    for (const std::string& cell : header.fields) {
        const std::string_view typed = TrimBlanks(cell);
        std::string_view id;
        if (ini::NamesMatch(typed, kNameColumn)) {
            columns.push_back(Column::Name);
            id = kNameColumn;
        } else if (ini::NamesMatch(typed, kExpectColumn)) {
            columns.push_back(Column::Expect);
            id = kExpectColumn;
        } else if (const FieldSpec* field = MatchCatalogueKey(typed)) {
            columns.push_back(Column::Field);
            id = field->key;
            file.keys.push_back(field->key);
        } else {
            throw AtLine(header.line, "unknown column \"" + std::string(typed) + "\"; the nearest key is " +
                                          std::string(NearestCatalogueKey(typed)));
        }
        if (std::find(seen.begin(), seen.end(), id) != seen.end())
            throw AtLine(header.line, "the column " + std::string(id) + " is given twice");
        seen.push_back(id);
    }

    for (auto record = table.records.begin() + 1; record != table.records.end(); ++record) {
        if (record->fields.size() != columns.size())
            throw AtLine(record->line, std::to_string(record->fields.size()) + " cells where the header has " +
                                           std::to_string(columns.size()));
        DataRow row;
        row.line = record->line;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string& cell = record->fields[c];
            switch (columns[c]) {
                case Column::Name: row.name = text ? cell : RecordTextToUtf8(cell); break;
                case Column::Expect: {
                    const std::string_view number = TrimBlanks(cell);
                    if (number.empty()) break;
                    std::int32_t value = 0;
                    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
                    if (error != std::errc() || end != number.data() + number.size())
                        throw AtLine(record->line, "expect wants a signed 32-bit number, not \"" + cell + "\"");
                    row.expect = value;
                    break;
                }
                case Column::Field: {
                    const std::string_view key = file.keys[static_cast<std::size_t>(
                        std::count(columns.begin(), columns.begin() + static_cast<std::ptrdiff_t>(c), Column::Field))];
                    if (!text) {
                        row.values.emplace_back(key, cell);
                        break;
                    }
                    RecordTextFromUtf8Result value = RecordTextFromUtf8(cell);
                    if (value.missing) {
                        std::string character;
                        AppendUtf8(*value.missing, character);
                        throw AtLine(record->line, std::string(key) + ": the system's code page has no \"" + character +
                                                       "\" (" + CodePointName(*value.missing) + ")");
                    }
                    row.values.emplace_back(key, std::move(value.bytes));
                    break;
                }
            }
        }
        file.rows.push_back(std::move(row));
    }
    return file;
}

}  // namespace vorn::send
