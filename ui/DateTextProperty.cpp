#include "DateTextProperty.h"

#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>

#include "DateTimeText.h"
#include "RowValueText.h"

namespace vorn::ui {

std::string PickedDateText(const wxDateTime& day) {
    LocalTime t;
    t.fields.tm_year = day.GetYear() - 1900;
    t.fields.tm_mon = day.GetMonth();
    t.fields.tm_mday = day.GetDay();
    t.fields.tm_wday = day.GetWeekDay();
    t.fields.tm_yday = day.GetDayOfYear() - 1;
    t.fields.tm_isdst = -1;
    return DateTimeText(t);
}

CalendarDropDown::CalendarDropDown(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE) {
    calendar_ = new wxGenericCalendarCtrl(this, wxID_ANY, wxDateTime::Today());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(calendar_, wxSizerFlags(1).Expand());
    SetSizerAndFit(sizer);
    calendar_->Bind(wxEVT_CALENDAR_DOUBLECLICKED, [this](wxCalendarEvent&) { EndModal(wxID_OK); });
    calendar_->Bind(wxEVT_LEFT_UP, &CalendarDropDown::OnMouseUp, this);
    // A dialog without a Cancel button does not close on Escape by itself.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            EndModal(wxID_CANCEL);
        else
            event.Skip();
    });
    calendar_->SetFocus();
}

wxDateTime CalendarDropDown::GetDate() const { return calendar_->GetDate(); }

void CalendarDropDown::SetDate(const wxDateTime& day) { calendar_->SetDate(day); }

void CalendarDropDown::OnMouseUp(wxMouseEvent& event) {
    event.Skip();
    // A click on a day picks it; clicks on the month and year controls only browse.
    if (calendar_->HitTest(event.GetPosition()) == wxCAL_HITTEST_DAY) EndModal(wxID_OK);
}

bool DateTextProperty::DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) {
    CalendarDropDown dropDown(grid->GetPanel());
    dropDown.Move(grid->GetGoodEditorDialogPosition(this, dropDown.GetSize()));
    if (dropDown.ShowModal() != wxID_OK) return false;
    value = FromRowValue(PickedDateText(dropDown.GetDate()));
    return true;
}

}  // namespace vorn::ui
