#pragma once
// Walks a command line the way the tools read theirs: an option's value follows it as the
// next argument or, for a "--name", after an equals sign ("--name=value").

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::tools {

// Error is the exception the tool raises for a command line it cannot take.
template <typename Error>
class OptionWalk {
public:
    explicit OptionWalk(const std::vector<std::string>& args) : args_(args) {}

    // Moves to the next argument; false past the last.
    bool Next() {
        if (++index_ >= args_.size()) return false;
        option_ = args_[index_];
        hasValue_ = false;
        if (const auto equals = option_.find('='); option_.starts_with("--") && equals != std::string_view::npos) {
            value_ = option_.substr(equals + 1);
            option_ = option_.substr(0, equals);
            hasValue_ = true;
        }
        return true;
    }

    std::string_view Option() const { return option_; }            // without its "=value"
    const std::string& Argument() const { return args_[index_]; }  // as given
    bool HasValue() const { return hasValue_; }                    // "--name=value"

    // The option's value: after its equals sign, else the next argument.
    std::string TakeValue() {
        if (hasValue_) return value_;
        if (index_ + 1 == args_.size()) throw Error(std::string(option_) + " wants a value");
        return args_[++index_];
    }

private:
    const std::vector<std::string>& args_;
    std::size_t index_ = static_cast<std::size_t>(-1);
    std::string_view option_;
    std::string value_;
    bool hasValue_ = false;
};

}  // namespace vorn::tools
