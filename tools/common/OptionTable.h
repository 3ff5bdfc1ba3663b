#pragma once
// A tool's options as one table (name, value or flag, help), read by the command-line
// parser, by the nearest-option hint and by the usage text alike, so that an option
// cannot be known to one of them and missing from another.

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "NearestName.h"
#include "OptionWalk.h"

namespace vorn::tools {

template <typename Id>
struct OptionSpec {
    Id id;
    std::string_view name;   // "--count", "-C"
    std::string_view value;  // what its value is called in the usage ("N"); empty for a flag
    std::string_view help;   // its lines in the usage, "\n" between them
};

// The options' part of the usage: each option with its value, then its help, in one
// column, a help's later lines under its first.
template <typename Id>
std::string OptionLines(std::span<const OptionSpec<Id>> table) {
    const auto shown = [](const OptionSpec<Id>& o) {
        return std::string(o.name) + (o.value.empty() ? "" : " " + std::string(o.value));
    };
    std::size_t width = 0;
    for (const OptionSpec<Id>& o : table) width = std::max(width, shown(o).size());
    const std::string indent(2 + width + 2, ' ');
    std::string lines;
    for (const OptionSpec<Id>& o : table) {
        std::string name = shown(o);
        name.resize(width, ' ');
        lines += "  " + name + "  ";
        for (const char c : o.help) lines += c == '\n' ? "\n" + indent : std::string(1, c);
        lines += '\n';
    }
    return lines;
}

// Walks a command line by the table: each option found with its value taken, the rest
// refused with Error (the tool's exception for a command line it cannot take).
template <typename Id, typename Error>
class OptionReader {
public:
    OptionReader(std::span<const OptionSpec<Id>> table, const std::vector<std::string>& args)
        : table_(table), walk_(args) {}

    // Moves to the next option; false past the last. Throws Error for an unknown option
    // (naming the nearest one), an argument that is no option, a value given to a flag,
    // and a value missing.
    bool Next() {
        if (!walk_.Next()) return false;
        const std::string_view name = walk_.Option();
        const auto found = std::find_if(table_.begin(), table_.end(), [&](const auto& o) { return o.name == name; });
        if (found == table_.end()) {
            if (!name.starts_with("-")) throw Error("unexpected argument \"" + walk_.Argument() + "\"");
            std::vector<std::string_view> names;
            for (const OptionSpec<Id>& o : table_) names.push_back(o.name);
            const std::string_view nearest = NearestName(name, names);
            throw Error("unknown option \"" + walk_.Argument() + "\"" +
                        (nearest.empty() ? std::string() : "; the nearest option is " + std::string(nearest)));
        }
        spec_ = &*found;
        value_.clear();
        if (spec_->value.empty()) {
            if (walk_.HasValue()) throw Error(std::string(name) + " takes no value");
        } else {
            value_ = walk_.TakeValue();
        }
        return true;
    }

    Id Option() const { return spec_->id; }
    std::string_view Name() const { return spec_->name; }
    const std::string& Value() const { return value_; }  // empty for a flag

private:
    std::span<const OptionSpec<Id>> table_;
    OptionWalk<Error> walk_;
    const OptionSpec<Id>* spec_ = nullptr;
    std::string value_;
};

}  // namespace vorn::tools
