/*
 * Draws one month as a grid of equal cells and lets the user choose a day by key or mouse. The
 * whole state is day_, which is both the chosen day and the month on show; painting and
 * hit-testing work out the same boxes from it, so a click lands on what was drawn. Keys and clicks
 * change day_ through Move or SetDate, which repaint, and then picked_ or cancelled_ tells the
 * owner. As a drop-down it also holds the mouse, from CatchClicksOutside until ReleaseClicks or
 * the loss of the capture.
 */
#include "MonthCalendar.h"

#include <utility>

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>
#include <array>

namespace vorn::ui {

namespace {

constexpr int kWeekdays = 7;
// Six weeks cover the worst case: 31 days from a Sunday fill cells 6 to 36, and five rows have
// only 35. A fixed count keeps the size the same for every month.
constexpr int kWeeks = 6;
constexpr int kHeaderRows = 2;  // the title, the day names

const std::array<const char*, 12> kMonthNames{"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                              "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
const std::array<const char*, kWeekdays> kWeekdayNames{"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};

}  // namespace

// An invalid day becomes today, so day_ holds a real date from the start. wxWANTS_CHARS brings the
// arrows and Enter here instead of to dialog navigation.
MonthCalendar::MonthCalendar(wxWindow* parent, const wxDateTime& day)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      day_(day.IsValid() ? day : wxDateTime::Today()) {
    // The buffered DC in OnPaint requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &MonthCalendar::OnPaint, this);
    Bind(wxEVT_KEY_DOWN, &MonthCalendar::OnKeyDown, this);
    Bind(wxEVT_LEFT_DOWN, &MonthCalendar::OnLeftDown, this);
    // The second press of a quick pair comes as a double click; handled as a press, it makes fast
    // clicks on "›" turn a month each.
    Bind(wxEVT_LEFT_DCLICK, &MonthCalendar::OnLeftDown, this);
}

void MonthCalendar::CatchClicksOutside(std::function<void()> outside) {
    outside_ = std::move(outside);
    // Taken now, and once more when the calendar has been drawn: under an X window
    // manager it is on the screen, and the mouse can really be taken, only then.
    CaptureMouse();
    retakeClicks_ = true;
    Refresh();
    // The capture is already gone here, so only the callback is dropped; a TakeClicks still
    // waiting then does nothing.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { outside_ = nullptr; });
}

void MonthCalendar::TakeClicks() {
    if (!outside_) return;
    // A window must not capture the mouse twice, so the early capture is given up before the new
    // one.
    if (HasCapture()) ReleaseMouse();
    CaptureMouse();
}

// The toolkit does not allow a window to be destroyed while it holds the mouse.
MonthCalendar::~MonthCalendar() { ReleaseClicks(); }

void MonthCalendar::ReleaseClicks() {
    outside_ = nullptr;
    if (HasCapture()) ReleaseMouse();
}

void MonthCalendar::SetDate(const wxDateTime& day) {
    // Ignoring an invalid date keeps day_ fit for the month arithmetic everywhere else.
    if (!day.IsValid()) return;
    day_ = day;
    Refresh();
}

wxString MonthCalendar::MonthTitle() const {
    return wxString::FromUTF8(kMonthNames[static_cast<std::size_t>(day_.GetMonth())]) +
           wxString::Format(wxS(" %d"), day_.GetYear());
}

wxString MonthCalendar::WeekdayName(int mondayFirst) {
    return wxString::FromUTF8(kWeekdayNames[static_cast<std::size_t>(mondayFirst % kWeekdays)]);
}

wxSize MonthCalendar::CellSize() const {
    const wxSize text = GetTextExtent(wxS("00"));
    const wxSize name = GetTextExtent(WeekdayName(0));
    return wxSize(std::max(text.x, name.x) + FromDIP(16), text.y + FromDIP(8));
}

wxSize MonthCalendar::DoGetBestClientSize() const {
    const wxSize cell = CellSize();
    return wxSize(cell.x * kWeekdays, cell.y * (kHeaderRows + kWeeks));
}

// Counts from Monday as 0: a Sunday gives (0 + 6) % 7 = 6. February 2024 starts on a Thursday, 4
// to the toolkit, so (4 + 6) % 7 = 3.
int MonthCalendar::FirstCell() const {
    const wxDateTime first(1, day_.GetMonth(), day_.GetYear());
    return (first.GetWeekDay() + kWeekdays - 1) % kWeekdays;  // Sunday is 0 to the toolkit
}

wxRect MonthCalendar::DayBox(int dayOfMonth) const {
    if (dayOfMonth < 1 || dayOfMonth > wxDateTime::GetNumberOfDays(day_.GetMonth(), day_.GetYear())) return wxRect();
    // For 29 February 2024 the cell is 3 + 28 = 31: column 31 % 7 = 3, row 2 + 31 / 7 = 6, counted
    // with the two header rows.
    const int cell = FirstCell() + dayOfMonth - 1;
    const wxSize size = CellSize();
    return wxRect(wxPoint(cell % kWeekdays * size.x, (kHeaderRows + cell / kWeekdays) * size.y), size);
}

wxRect MonthCalendar::PreviousBox() const { return wxRect(wxPoint(0, 0), CellSize()); }

wxRect MonthCalendar::NextBox() const {
    const wxSize size = CellSize();
    return wxRect(wxPoint((kWeekdays - 1) * size.x, 0), size);
}

// Changes day_ in place and does not remember the earlier day: from 31 January 2024 a month
// forward gives 29 February, and one more gives 29 March.
void MonthCalendar::Move(const wxDateSpan& span, bool forward) {
    // A month's move ends at the shorter month's last day where the day is past it.
    if (forward)
        day_.Add(span);
    else
        day_.Subtract(span);
    Refresh();
}

void MonthCalendar::OnPaint(wxPaintEvent&) {
    // The flag is cleared as it is read, so only the first paint after CatchClicksOutside retakes
    // the mouse; CallAfter puts that off until this paint is over.
    if (std::exchange(retakeClicks_, false)) CallAfter(&MonthCalendar::TakeClicks);
    wxAutoBufferedPaintDC dc(this);
    dc.SetFont(GetFont());
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
    // Its own frame: as a drop-down it stands on the grid without one.
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxRect(GetClientSize()));
    const wxSize cell = CellSize();
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    dc.SetTextForeground(text);
    dc.DrawLabel(wxString::FromUTF8("‹"), PreviousBox(), wxALIGN_CENTER);
    dc.DrawLabel(wxString::FromUTF8("›"), NextBox(), wxALIGN_CENTER);
    dc.DrawLabel(MonthTitle(), wxRect(0, 0, cell.x * kWeekdays, cell.y), wxALIGN_CENTER);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    for (int i = 0; i < kWeekdays; ++i)
        dc.DrawLabel(WeekdayName(i), wxRect(wxPoint(i * cell.x, cell.y), cell), wxALIGN_CENTER);
    const int days = wxDateTime::GetNumberOfDays(day_.GetMonth(), day_.GetYear());
    for (int d = 1; d <= days; ++d) {
        const wxRect box = DayBox(d);
        if (d == day_.GetDay()) {
            dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.DrawRectangle(box);
            dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
        } else {
            // Set for each day, as the chosen one before it leaves the highlight's text colour in
            // the DC.
            dc.SetTextForeground(text);
        }
        dc.DrawLabel(wxString::Format(wxS("%d"), d), box, wxALIGN_CENTER);
    }
}

void MonthCalendar::OnKeyDown(wxKeyEvent& event) {
    if (event.HasAnyModifiers()) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
        case WXK_LEFT: Move(wxDateSpan::Day(), false); break;
        case WXK_RIGHT: Move(wxDateSpan::Day(), true); break;
        case WXK_UP: Move(wxDateSpan::Week(), false); break;
        case WXK_DOWN: Move(wxDateSpan::Week(), true); break;
        case WXK_PAGEUP: Move(wxDateSpan::Month(), false); break;
        case WXK_PAGEDOWN: Move(wxDateSpan::Month(), true); break;
        case WXK_HOME: SetDate(wxDateTime(1, day_.GetMonth(), day_.GetYear())); break;
        case WXK_END: SetDate(wxDateTime(day_).SetToLastMonthDay()); break;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            if (picked_) picked_();
            break;
        case WXK_ESCAPE:
            // With no handler set, Escape goes on to the window around the calendar.
            if (cancelled_)
                cancelled_();
            else
                event.Skip();
            break;
        default: event.Skip();
    }
}

void MonthCalendar::OnLeftDown(wxMouseEvent& event) {
    const wxPoint at = event.GetPosition();
    // A press outside arrives only while the mouse is captured. The callback is copied because
    // ReleaseClicks empties outside_, and the mouse is let go first so that the callback finds it
    // free.
    if (!wxRect(GetClientSize()).Contains(at)) {
        if (auto outside = outside_) {
            ReleaseClicks();
            outside();
        }
        return;
    }
    SetFocus();
    // Turning the month does not call picked_, so the owner hears nothing until a day is picked.
    if (PreviousBox().Contains(at)) return Move(wxDateSpan::Month(), false);
    if (NextBox().Contains(at)) return Move(wxDateSpan::Month(), true);
    const int days = wxDateTime::GetNumberOfDays(day_.GetMonth(), day_.GetYear());
    for (int d = 1; d <= days; ++d) {
        if (!DayBox(d).Contains(at)) continue;
        // The day is set before picked_ runs, so GetDate already gives the clicked one. A click on
        // a blank cell or a day name matches no box and changes nothing.
        SetDate(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(d), day_.GetMonth(), day_.GetYear()));
        if (picked_) picked_();
        return;
    }
}

}  // namespace vorn::ui
