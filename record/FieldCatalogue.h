#pragma once
// The 27 fields of a session-result message, in record order. The grid is built
// from this table, and load and save walk it; nothing else lists the fields.

#include <array>
#include <string_view>

namespace vorn {

enum class FieldKind { Text, Date, Memo };

inline constexpr int kHiddenRow = 0;

struct FieldSpec {
    int number;            // place in the monitor's binary message, 1..27
    std::string_view key;  // row name, "MessageInfo" key and structure field at once
    FieldKind kind;
    std::string_view defaultText;  // unused for Date fields: they default to the clock
    int gridPosition;              // 1..26, or kHiddenRow
    std::string_view caption;      // UTF-8
};

inline constexpr std::size_t kFieldCount = 27;

extern const std::array<FieldSpec, kFieldCount> kFieldCatalogue;

}  // namespace vorn
