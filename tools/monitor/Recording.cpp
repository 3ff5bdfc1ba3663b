/*
 * Turns each reported record into one CSV row and appends it to a file. Opening a recording either
 * starts it with the header or checks that the file begins with exactly that header and trims an
 * unfinished last row, so Take can append without looking at the file again. The header and the
 * rows are built separately and must keep the same column order: the record's values, then name,
 * then expect.
 */
#include "Recording.h"

#include "CsvTable.h"
#include "DataFileColumns.h"
#include "FieldCatalogue.h"
#include "SettingsKeys.h"
#include "VornError.h"

namespace vorn::monitor {

namespace {

// Where the last whole row ends: after the last line end outside quotes.
std::size_t EndOfWholeRows(const std::string& text) {
    // A doubled quote inside a quoted field flips this twice and so changes nothing. For
    // `A,B\n1,"x\ny` the result is 4: the second line break stands inside an open quote and ends
    // no row.
    bool quoted = false;
    std::size_t end = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == '\n' && !quoted)
            end = i + 1;
    }
    return end;
}

}  // namespace

std::string RecordingHeader() {
    std::string header(tools::kTypeColumn);
    for (const FieldSpec& field : kFieldCatalogue) header += "," + std::string(field.key);
    return header + "," + std::string(tools::kNameColumn) + "," + std::string(tools::kExpectColumn) + "\n";
}

Recording::Recording(std::unique_ptr<AppendFile> file, const std::string& name, std::string* said)
    : file_(std::move(file)) {
    const std::string header = RecordingHeader();
    const std::string& before = file_->Before();
    if (before.empty()) {
        file_->Append(header);
        return;
    }
    // A file shorter than the header fails this comparison too.
    if (before.compare(0, header.size(), header) != 0)
        throw VornError("--record: \"" + name + "\" holds no recording of this monitor, or one with another header; " +
                        "record into another file");
    const std::size_t whole = EndOfWholeRows(before);
    if (whole < before.size()) {
        file_->CutTo(whole);
        if (said)
            *said = "--record: the last row of \"" + name + "\" was cut short (" +
                    std::to_string(before.size() - whole) + " bytes, left by a monitor stopped while writing it); " +
                    "it was taken off";
    }
}

void Recording::Take(std::uint64_t number, std::chrono::system_clock::time_point when,
                     const std::vector<ReportedValue>& record, std::int32_t answer) {
    std::vector<std::string> values;
    values.reserve(record.size());
    for (const ReportedValue& value : record) values.push_back(value.text);
    // A batch message notifies twice with one record: the second is the same row.
    const bool batchMessage = !values.empty() && values.front() == "1";
    // Forgetting the record after the skip lets the same batch message sent again count as new: of
    // four equal notifications, the first and third add rows.
    if (batchMessage && values == last_) {
        last_.clear();
        return;
    }
    std::string row;
    for (const std::string& value : values) row += tools::CsvField(value) + ",";
    row += MomentText(when, Clock::Utc) + " #" + std::to_string(number) + "," + std::to_string(answer) + "\n";
    file_->Append(row);
    if (batchMessage)
        last_ = std::move(values);
    else
        last_.clear();
}

}  // namespace vorn::monitor
