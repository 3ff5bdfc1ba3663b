#pragma once
// What load and save need of the grid: each field's text, by key. The window's grid
// implements it; RecordValues is a plain holder for tools and tests.

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace vorn {

class RecordRows {
public:
    virtual ~RecordRows() = default;
    virtual std::string RowText(std::string_view key) const = 0;
    // The text is taken whole (moved where the caller has no more use for it: a value of
    // megabytes is not copied again).
    virtual void SetRowText(std::string_view key, std::string text) = 0;
};

class RecordValues final : public RecordRows {
public:
    std::string RowText(std::string_view key) const override {
        const auto it = values_.find(key);
        return it == values_.end() ? std::string() : it->second;
    }
    void SetRowText(std::string_view key, std::string text) override { values_[std::string(key)] = std::move(text); }
    bool operator==(const RecordValues& other) const { return values_ == other.values_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace vorn
