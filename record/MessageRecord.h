#pragma once
// Moving the message record between the rows and the settings file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DelimitedList.h"
#include "RecordRows.h"
#include "SettingsStore.h"

namespace vorn {

enum SendMode : std::int32_t { smSingle = 0, smMulti = 1 };

// The record as the settings file holds it: each field's stored value (nothing where the
// file has none) and the session status list kept beside it, with its index. What another
// program changes there, the window must not undo unasked.
struct StoredRecord {
    std::vector<std::optional<std::string>> fields;  // in record order
    std::optional<std::string> statusList;
    std::optional<std::string> statusIndex;
    bool operator==(const StoredRecord&) const = default;
};

StoredRecord ReadStoredRecord(const StoreOpener& openStore);

// Every row's text, in record order, as the rows hold it now.
RecordValues RowsNow(const RecordRows& rows);

// Fills every row from the "MessageInfo" section, with the catalogue's defaults; the
// session status row takes back the list it held (kept in "MULTISEND") where that list's
// item at its kept index is the record's value, so that a save gives the record back.
// Gives the message index to go on from: that kept index, else 0. `stored`, where given,
// takes the record as the file held it, from the same reading: a second one could see a
// file another program has changed since, and take its change for one the rows hold.
std::int32_t LoadMessageInfo(RecordRows& rows, const StoreOpener& openStore, StoredRecord* stored = nullptr);

// What a save did besides writing the record.
struct SaveReport {
    // The session status row's list was too long for the platform to keep beside the
    // record (it is never kept cut): the record was saved, the list not kept.
    bool statusListNotKept = false;
    StoredRecord stored;  // the record as the file holds it after the save
    RecordValues rows;    // the rows' texts it was saved from
};

// The two lists a batch takes an item of per message, each split once for the batch.
struct ListCaches {
    SplitListCache sessionStatus;
    SplitListCache txt;
};

// Writes the send mode and every field. dwSessionStatus and Txt take the list item at
// `msgIndex`, unless they are among `takenWhole`; where dwSessionStatus saves one item of
// its row's list, the row's text and `msgIndex` are kept in "MULTISEND" too (each written
// only when it changes). Every value is checked before the first write; a value of the
// record the platform cannot keep, or a refused write, throws. `lists`, where given, keep
// the lists split from one save to the next.
SaveReport SaveMessageInfo(SendMode mode, std::int32_t msgIndex, const RecordRows& rows, const StoreOpener& openStore,
                           const std::vector<std::string_view>& takenWhole = {}, ListCaches* lists = nullptr);

// The value to save for Txt: the row's text, or in batch mode the item at `index` of
// the MULTISEND list (the row's own text when the file has no list).
std::string GetTxtValue(SendMode mode, SettingsStore& store, std::int32_t index, const RecordRows& rows,
                        SplitListCache* list = nullptr);

}  // namespace vorn
