#pragma once
// The two date rows: text edited in place, with a calendar that drops down from the
// row's button. The calendar opens on the row's day where the row holds a date in the
// form of the date defaults (today otherwise); a day picked there replaces the date and
// keeps the rest of the text, the time of day.

#include <wx/datetime.h>
#include <wx/dialog.h>

#include <string>

#include "MonthCalendar.h"
#include "TextDialogProperty.h"

namespace vorn::ui {

// The drop-down: a click on a day or Enter picks; Escape, a click outside it or another
// window taking the focus cancels.
class CalendarDropDown final : public wxDialog {
public:
    explicit CalendarDropDown(wxWindow* parent);
    ~CalendarDropDown() override;
    wxDateTime GetDate() const;
    void SetDate(const wxDateTime& day);

private:
    void Cancel();
    void Answer(int answer);
    void AppActivated(wxActivateEvent& event);

    MonthCalendar* calendar_;
    bool answered_ = false;
};

class DateTextProperty final : public TextDialogProperty {
public:
    using TextDialogProperty::TextDialogProperty;

protected:
    bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override;
};

}  // namespace vorn::ui
