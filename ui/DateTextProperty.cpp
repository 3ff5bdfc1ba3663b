/*
 * Opens a calendar under a date row and writes the picked day back as text. The row's text is read
 * to set the calendar's day, the dialog runs modally, and only a pick, which ends it with wxID_OK,
 * changes the value. Escape and a click outside end it with wxID_CANCEL.
 */
#include "DateTextProperty.h"

#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>

#include "DateRowText.h"
#include "MonthCalendar.h"
#include "RowValueText.h"

namespace vorn::ui {

CalendarDropDown::CalendarDropDown(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE) {
    calendar_ = new MonthCalendar(this, wxDateTime::Today());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(calendar_, wxSizerFlags(1).Expand());
    SetSizerAndFit(sizer);
    calendar_->OnPicked([this] { EndModal(wxID_OK); });
    // A dialog without a Cancel button does not close on Escape by itself.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            EndModal(wxID_CANCEL);
        else
            event.Skip();
    });
    calendar_->SetFocus();
    // A click outside the drop-down closes it, leaving the row as it was.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        // The show event also comes when the dialog is hidden, so clicks are caught only when it
        // appears.
        if (event.IsShown()) calendar_->CatchClicksOutside([this] { EndModal(wxID_CANCEL); });
    });
}

wxDateTime CalendarDropDown::GetDate() const { return calendar_->GetDate(); }

void CalendarDropDown::SetDate(const wxDateTime& day) { calendar_->SetDate(day); }

bool DateTextProperty::DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) {
    const std::optional<RowDate> shown = ReadRowDate(ToRowValue(value.GetString()));
    CalendarDropDown dropDown(grid->GetPanel());
    // Text that cannot be read as a date leaves the calendar on today. wxDateTime counts months
    // from 0, so March goes in as 2 and comes back below as 2 + 1.
    if (shown) dropDown.SetDate(wxDateTime(shown->day, static_cast<wxDateTime::Month>(shown->month - 1), shown->year));
    dropDown.Move(grid->GetGoodEditorDialogPosition(this, dropDown.GetSize()));
    if (dropDown.ShowModal() != wxID_OK) return false;
    const wxDateTime day = dropDown.GetDate();
    // What followed the date in the old text is kept after the new one.
    value = FromRowValue(RowDateText(day.GetYear(), day.GetMonth() + 1, day.GetDay(), shown ? shown->rest : ""));
    return true;
}

}  // namespace vorn::ui
