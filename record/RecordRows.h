#pragma once
// What load and save need of the grid: each field's text, by key. The window's grid
// implements it; RecordValues is a plain holder for tools and tests.

#include <map>
#include <string>
#include <string_view>

namespace vorn {

class RecordRows {
public:
    virtual ~RecordRows() = default;
    virtual std::string RowText(std::string_view key) const = 0;
    virtual void SetRowText(std::string_view key, const std::string& text) = 0;
};

class RecordValues final : public RecordRows {
public:
    std::string RowText(std::string_view key) const override {
        const auto it = values_.find(key);
        return it == values_.end() ? std::string() : it->second;
    }
    void SetRowText(std::string_view key, const std::string& text) override { values_[std::string(key)] = text; }
    bool operator==(const RecordValues& other) const { return values_ == other.values_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace vorn
