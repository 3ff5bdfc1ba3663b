#pragma once
// The two date rows: text edited in place, with a calendar that drops down from the
// row's button. A day picked there is written as text in the same form as the date
// defaults; the row's value stays text and is never read back as a date.

#include <wx/datetime.h>
#include <wx/dialog.h>

#include <string>

#include "TextDialogProperty.h"

class wxGenericCalendarCtrl;

namespace vorn::ui {

// The text for a day picked in the calendar: that day at midnight, so the date alone.
std::string PickedDateText(const wxDateTime& day);

// The drop-down. The generic calendar, because the native one puts the keyboard focus
// on the wrong day. A click on a day, Enter or a double click picks; Escape cancels.
class CalendarDropDown final : public wxDialog {
public:
    explicit CalendarDropDown(wxWindow* parent);
    wxDateTime GetDate() const;
    void SetDate(const wxDateTime& day);

private:
    void OnMouseUp(wxMouseEvent& event);
    wxGenericCalendarCtrl* calendar_;
};

class DateTextProperty final : public TextDialogProperty {
public:
    using TextDialogProperty::TextDialogProperty;

protected:
    bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override;
};

}  // namespace vorn::ui
