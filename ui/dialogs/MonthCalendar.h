#pragma once
// The date rows' calendar: one month of days, Monday first, with the month and day names
// in Russian whatever the process locale (the toolkit's calendar names them in the C
// library's locale, English where none is set). The arrows move the day (a week up and
// down), Page Up and Page Down the month, Home and End to its first and last day; Enter,
// a click on a day or on "‹" "›" in the title picks the day or turns the month; Escape
// cancels.

#include <wx/datetime.h>
#include <wx/window.h>

#include <functional>

namespace vorn::ui {

class MonthCalendar final : public wxWindow {
public:
    MonthCalendar(wxWindow* parent, const wxDateTime& day);
    ~MonthCalendar() override;

    wxDateTime GetDate() const { return day_; }
    void SetDate(const wxDateTime& day);
    // Called when the user picks the shown day (Enter, or a click on a day).
    void OnPicked(std::function<void()> picked) { picked_ = std::move(picked); }
    // Called on Escape. The calendar sees it itself: while it holds the mouse, as a
    // drop-down does, the toolkit tells its window no key ahead of it.
    void OnCancelled(std::function<void()> cancelled) { cancelled_ = std::move(cancelled); }
    // Takes every click, so that one outside it is seen: `outside` is called for that one.
    // As a drop-down does; ends with that click, when the calendar goes, or when the
    // toolkit takes the mouse back.
    void CatchClicksOutside(std::function<void()> outside);

    wxString MonthTitle() const;                   // "Февраль 2024"
    static wxString WeekdayName(int mondayFirst);  // 0: "Пн"
    // Where the day's cell is, for a click; empty for a day of another month.
    wxRect DayBox(int dayOfMonth) const;

private:
    wxSize DoGetBestClientSize() const override;
    void OnPaint(wxPaintEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void TakeClicks();
    void ReleaseClicks();

    wxSize CellSize() const;
    int FirstCell() const;  // the cell of the month's first day
    wxRect PreviousBox() const;
    wxRect NextBox() const;
    void Move(const wxDateSpan& span, bool forward);

    wxDateTime day_;
    std::function<void()> picked_;
    std::function<void()> cancelled_;
    std::function<void()> outside_;
    bool retakeClicks_ = false;
};

}  // namespace vorn::ui
