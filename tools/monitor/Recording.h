#pragma once
// vorn-monitor --record: what the monitor is notified of, kept as a data file that
// `vorn-send --data` sends again. One row per message: "Type" and the 27 fields as read
// at its notification, every value whole, its name (the moment and the notification's
// number) and its answer as "expect". A batch message's second notification, the same
// record read again, adds no row; a single send's row says 0 in "Type".

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AppendFile.h"
#include "ReportedRecord.h"

namespace vorn::monitor {

class Recording {
public:
    // Writes the header into an empty file; below the same header it appends, and a row a
    // killed monitor left half written is cut off (`said` tells of it). Throws VornError
    // for a file that holds another header.
    Recording(std::unique_ptr<AppendFile> file, const std::string& name, std::string* said = nullptr);

    // Notification `number`'s record, on disk when this returns.
    void Take(std::uint64_t number, std::chrono::system_clock::time_point when,
              const std::vector<ReportedValue>& record, std::int32_t answer);

private:
    std::unique_ptr<AppendFile> file_;
    std::vector<std::string> last_;  // the last row's record, while its second notification may come
};

// The recording's header row.
std::string RecordingHeader();

}  // namespace vorn::monitor
