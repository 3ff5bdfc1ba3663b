#pragma once
// The grid's rows as the record sees them: one row per catalogue field, named by its
// key, and each row's value as text.

#include <string>
#include <string_view>

class wxPropertyGrid;

namespace vorn::ui {

// Appends one row per field, flat, in grid order; the hidden field gets a hidden row.
void AddCatalogueRows(wxPropertyGrid& grid);

std::string GetRowText(const wxPropertyGrid& grid, std::string_view key);
void SetRowText(wxPropertyGrid& grid, std::string_view key, std::string text);

}  // namespace vorn::ui
