/*
 * Builds the property grid from the field catalogue and moves text between its rows and the
 * record. Rows are found by the field's key, which is their property name, and are handled as
 * TextDialogProperty whatever their kind.
 */
#include "CatalogueRows.h"

#include <wx/propgrid/propgrid.h>

#include <algorithm>
#include <vector>

#include "CoreText.h"
#include "DateTextProperty.h"
#include "FieldCatalogue.h"
#include "MemoTextProperty.h"
#include "TextDialogProperty.h"
#include "RowValueText.h"

namespace vorn::ui {

namespace {

// Each class made here must derive from TextDialogProperty, or the casts in GetRowText and
// SetRowText give null.
wxPGProperty* NewRow(const FieldSpec& field) {
    const wxString caption = FromCore(field.caption);
    const wxString name = FromCore(field.key);
    switch (field.kind) {
        case FieldKind::Date: return new DateTextProperty(caption, name);
        case FieldKind::Memo: return new MemoTextProperty(caption, name);
        case FieldKind::Text: break;
    }
    return new TextDialogProperty(caption, name);
}

// The visible rows in grid order, then the hidden ones.
std::vector<const FieldSpec*> RowsInGridOrder() {
    std::vector<const FieldSpec*> fields;
    fields.reserve(kFieldCatalogue.size());
    for (const FieldSpec& field : kFieldCatalogue) fields.push_back(&field);
    // A hidden field sorts as kFieldCount, after visible positions below that number; equal places
    // keep the catalogue's order.
    std::stable_sort(fields.begin(), fields.end(), [](const FieldSpec* a, const FieldSpec* b) {
        const auto place = [](const FieldSpec* f) {
            return f->gridPosition == kHiddenRow ? static_cast<int>(kFieldCount) : f->gridPosition;
        };
        return place(a) < place(b);
    });
    return fields;
}

}  // namespace

void AddCatalogueRows(wxPropertyGrid& grid) {
    for (const FieldSpec* field : RowsInGridOrder()) {
        // The grid owns the row once it is appended.
        wxPGProperty* row = grid.Append(NewRow(*field));
        if (field->gridPosition == kHiddenRow) row->Hide(true);
    }
}

std::string GetRowText(const wxPropertyGrid& grid, std::string_view key) {
    const auto* row = dynamic_cast<const TextDialogProperty*>(grid.GetPropertyByName(FromCore(key)));
    wxCHECK_MSG(row, std::string(), "no grid row for this key");
    // Bytes the row still has as set are returned as they are; only without them is the shown
    // value converted by ToRecordValue.
    if (const std::string* bytes = row->RecordBytesAsSet()) return *bytes;
    return ToRecordValue(key, row->GetValue().GetString());
}

void SetRowText(wxPropertyGrid& grid, std::string_view key, std::string text) {
    auto* row = dynamic_cast<TextDialogProperty*>(grid.GetPropertyByName(FromCore(key)));
    // An unknown key leaves the grid unchanged.
    wxCHECK_RET(row, "no grid row for this key");
    row->SetRecordValue(grid, std::move(text));
}

}  // namespace vorn::ui
