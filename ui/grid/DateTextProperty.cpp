#include "DateTextProperty.h"

#include <wx/app.h>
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
    calendar_->OnPicked([this] { Answer(wxID_OK); });
    calendar_->OnCancelled([this] { Cancel(); });
    calendar_->SetFocus();
    // As a drop-down does, it goes when another window takes the focus (another program
    // activated, say), leaving the row as it was.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        event.Skip();
        if (!event.GetActive()) CallAfter(&CalendarDropDown::Cancel);
    });
    wxTheApp->Bind(wxEVT_ACTIVATE_APP, &CalendarDropDown::AppActivated, this);
    // A click outside the drop-down closes it, leaving the row as it was.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown()) calendar_->CatchClicksOutside([this] { Cancel(); });
    });
}

CalendarDropDown::~CalendarDropDown() { wxTheApp->Unbind(wxEVT_ACTIVATE_APP, &CalendarDropDown::AppActivated, this); }

void CalendarDropDown::AppActivated(wxActivateEvent& event) {
    event.Skip();
    if (!event.GetActive()) CallAfter(&CalendarDropDown::Cancel);
}

void CalendarDropDown::Cancel() { Answer(wxID_CANCEL); }

// The first answer stands: on Windows the drop-down hidden by a pick loses the activation
// before its loop has ended, and that loss would otherwise cancel the pick.
void CalendarDropDown::Answer(int answer) {
    if (answered_ || !IsModal()) return;
    answered_ = true;
    EndModal(answer);
}

wxDateTime CalendarDropDown::GetDate() const { return calendar_->GetDate(); }

void CalendarDropDown::SetDate(const wxDateTime& day) { calendar_->SetDate(day); }

bool DateTextProperty::DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) {
    if (HasFlag(wxPG_PROP_READONLY)) return false;  // while a batch runs
    const wxString text = value.GetString();
    // The day is read from the record's bytes, as far as the record's encoding goes: a
    // character it lacks can only stand after the day.
    const std::string bytes = ToRecordBytes(text).bytes;
    const std::optional<RowDate> shown = ReadRowDate(bytes);
    CalendarDropDown dropDown(grid->GetPanel());
    if (shown) dropDown.SetDate(wxDateTime(shown->day, static_cast<wxDateTime::Month>(shown->month - 1), shown->year));
    dropDown.Move(grid->GetGoodEditorDialogPosition(this, dropDown.GetSize()));
    const int answer = dropDown.ShowModal();
    GiveKeysBackToGrid(*grid);
    if (answer != wxID_OK) return false;
    const wxDateTime day = dropDown.GetDate();
    // The rest of the text is kept as the row holds it: through the record's encoding a
    // character it lacks would come back as "?".
    const wxString rest =
        shown ? text.Mid(FromRowValue(bytes.substr(0, bytes.size() - shown->rest.size())).length()) : wxString();
    value = FromRowValue(RowDateText(day.GetYear(), day.GetMonth() + 1, day.GetDay(), "")) + rest;
    return true;
}

}  // namespace vorn::ui
