// The date rows' calendar and the rows' dialogs, really shown: their texts, keys and clicks,
// and what they give the row.
// Built from the real form, driven by real input, as in every window test.

#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "DateRowText.h"
#include "DateTextProperty.h"
#include "DateTimeText.h"
#include "FieldCatalogue.h"
#include "MainWindowFixture.h"
#include "MemoRowText.h"
#include "MemoTextProperty.h"
#include "MonthCalendar.h"
#include "MonitorStart.h"
#include "RowValueText.h"
#include "StoreExpectations.h"
#include "SendProgram.h"
#include "TextDialogProperty.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "TempFolder.h"
#include "TestPlatform.h"
#include "UiTestPlatform.h"
#include "UiTestSupport.h"
#include "ValueTip.h"
#include "VornSenderApp.h"
#include "ufrmVornSender.h"

namespace vorn::test {
namespace {

TEST_F(MainWindowTest, DateAndMemoRowsTakeTheirDialogsValuesAsText) {
    ShowForm();
    const auto clickRowButton = [&](const char* key, const std::string& expected) {
        SelectRow(key);
        wxWindow* button = Grid()->GetEditorControlSecondary();
        ASSERT_NE(button, nullptr);
        ClickOn(button);
        EXPECT_TRUE(WaitFor([&] { return Form().RowText(key) == expected; }));
    };

    // The calendar opens on the row's day; the day picked replaces the date in the form
    // of the date defaults and keeps the time of day.
    LocalTime morning;
    morning.fields = std::tm{};
    morning.fields.tm_sec = 5;
    morning.fields.tm_min = 4;
    morning.fields.tm_hour = 8;
    morning.fields.tm_mday = 17;
    morning.fields.tm_mon = 4;
    morning.fields.tm_year = 123;
    morning.fields.tm_isdst = -1;
    const std::string rowText = DateTimeText(morning);
    const std::string timeOfDay = rowText.substr(rowText.find(' '));
    Form().SetRowText("stLocalStart", rowText);
    wxTEST_DIALOG(clickRowButton("stLocalStart", kPickedLeapDay + timeOfDay),
                  ExpectCalendar(wxDateTime(29, wxDateTime::Feb, 2024), wxDateTime(17, wxDateTime::May, 2023)));
    // The rest of the text is kept as the row holds it, a character the record's encoding
    // lacks too (which a save then refuses, but which a pick never turns into "?").
    if (!kCharacterTheRecordLacks.empty()) {
        const wxString rest = wxString::FromUTF8(timeOfDay + " " + kCharacterTheRecordLacks);
        Grid()->SetPropertyValue("stLocalStart",
                                 ui::FromRowValue(rowText) + wxS(" ") + wxString::FromUTF8(kCharacterTheRecordLacks));
        SelectRow("stLocalStart");
        wxWindow* button = Grid()->GetEditorControlSecondary();
        ASSERT_NE(button, nullptr);
        // Off the spot of the last click on this button, which would make this one a double click.
        wxTEST_DIALOG(ClickOn(button, wxPoint(3, 3));
                      EXPECT_TRUE(WaitFor([&] {
                          return Grid()->GetPropertyByName("stLocalStart")->GetValueAsString() ==
                                 ui::FromRowValue(kPickedLeapDay) + rest;
                      })),
                      ExpectCalendar(wxDateTime(29, wxDateTime::Feb, 2024)));
        Form().SetRowText("stLocalStart", kPickedLeapDay + timeOfDay);
    }
    // A text that is no date in that form: today, and the date alone.
    Form().SetRowText("stLocalStop", "yesterday");
    wxTEST_DIALOG(clickRowButton("stLocalStop", kPickedLeapDay),
                  ExpectCalendar(wxDateTime(29, wxDateTime::Feb, 2024), wxDateTime::Today()));
    // The dialog's lines come back with this platform's line breaks.
    const std::string lines = "line 1" + std::string(kDialogLineBreak) + "line 2 \\n";
    wxTEST_DIALOG(clickRowButton("Txt", lines), ExpectWholeValueDialog("line 1\nline 2 \\n"));
    const std::string cellBreak = std::string(kDialogLineBreak) == "\r\n" ? "\\r\\n" : "\\n";
    EXPECT_EQ(Grid()->GetPropertyByName("Txt")->GetValueAsString().utf8_string(),
              "line 1" + cellBreak + "line 2 \\\\n");

    form_->Close();
    ASSERT_TRUE(Gone());
    EXPECT_EQ(Stored(kMessageInfoSection, "stLocalStart"), kPickedLeapDay + timeOfDay);
    EXPECT_EQ(Stored(kMessageInfoSection, "Txt"), lines);
}

// The date rows' calendar names months and days in Russian whatever the locale, and
// follows the keys and a click.
TEST_F(MainWindowTest, CalendarSpeaksRussianAndFollowsKeysAndClicks) {
    auto* host = new wxFrame(nullptr, wxID_ANY, wxS("calendar"));
    form_ = host;
    auto* calendar = new ui::MonthCalendar(host, wxDateTime(29, wxDateTime::Feb, 2024));
    int picked = 0;
    calendar->OnPicked([&] { ++picked; });
    calendar->SetSize(calendar->GetBestSize());
    host->SetClientSize(calendar->GetBestSize() + wxSize(0, 100));  // room for a click outside it
    host->Show();
    PointAt(host);  // with no window manager the keyboard follows the pointer
    calendar->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == calendar; }));
    EXPECT_EQ(calendar->MonthTitle().utf8_string(), "Февраль 2024");
    EXPECT_EQ(ui::MonthCalendar::WeekdayName(0).utf8_string(), "Пн");
    EXPECT_EQ(ui::MonthCalendar::WeekdayName(6).utf8_string(), "Вс");

    const std::vector<std::pair<int, const char*>> steps{
        {WXK_RIGHT, "2024-03-01"}, {WXK_UP, "2024-02-23"},       {WXK_PAGEDOWN, "2024-03-23"},
        {WXK_END, "2024-03-31"},   {WXK_PAGEDOWN, "2024-04-30"}, {WXK_HOME, "2024-04-01"},
        {WXK_LEFT, "2024-03-31"},  {WXK_DOWN, "2024-04-07"},     {WXK_PAGEUP, "2024-03-07"},
    };
    for (const auto& [key, day] : steps) {
        PressKey(key);
        EXPECT_TRUE(WaitFor([&] { return calendar->GetDate().FormatISODate() == day; }))
            << "after key " << key << ": " << calendar->GetDate().FormatISODate().utf8_string();
    }
    EXPECT_EQ(calendar->MonthTitle().utf8_string(), "Март 2024");
    EXPECT_EQ(calendar->DayBox(4).x, 0) << "4 March 2024 is a Monday, in the first column";
    PressKey(WXK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return picked == 1; }));

    const wxRect fifteenth = calendar->DayBox(15);
    ClickOn(calendar, wxPoint(fifteenth.x + fifteenth.width / 2, fifteenth.y + fifteenth.height / 2));
    EXPECT_TRUE(WaitFor([&] { return picked == 2; }));
    EXPECT_EQ(calendar->GetDate().FormatISODate(), "2024-03-15");

    // As a drop-down it sees a click outside itself, which picks nothing.
    int outside = 0;
    calendar->CatchClicksOutside([&] { ++outside; });
    ClickOn(host, wxPoint(10, calendar->GetSize().y + 50));
    EXPECT_TRUE(WaitFor([&] { return outside == 1; }));
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(calendar->GetDate().FormatISODate(), "2024-03-15");
}

// The date row's calendar, really shown: opened by Alt+Down, F4 or the row's button,
// Escape closes it and leaves the row as it was; so does a click outside it, or another
// window taking the focus; after a pick the keys are the grid's again. What is done in
// the calendar runs inside its own loop, as soon as it shows (the test's waits cannot run
// there), with the pointer over it (with no window manager the keyboard follows it).
TEST_F(MainWindowTest, CalendarDropDownClosesOnEscapeClickOutsideAndFocusLoss) {
    ShowForm();
    const char* const key = "stLocalStart";
    // In the form of the date defaults, which the calendar reads and writes.
    const std::string before = ui::RowDateText(2024, 2, 29, " 10:00:00");
    const std::string picked = ui::RowDateText(2024, 2, 10, " 10:00:00");
    Form().SetRowText(key, before);
    const auto gridHasKeys = [&] { return wxWindow::FindFocus() == Grid(); };
    int opened = 0;
    bool hadKeys = false;
    std::function<void(ui::CalendarDropDown&)> act;
    // A calendar that stays open fails the test instead of holding it for ever.
    wxTimer stillOpen;
    wxWeakRef<ui::CalendarDropDown> shown;
    stillOpen.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!shown || !shown->IsModal()) return;
        ADD_FAILURE() << "the calendar stayed open";
        shown->EndModal(wxID_CANCEL);
    });
    RealDialogs dialogs([&](wxDialog* dialog) {
        auto* dropDown = dynamic_cast<ui::CalendarDropDown*>(dialog);
        if (!dropDown) return;
        ++opened;
        shown = dropDown;
        stillOpen.StartOnce(10000);
        dropDown->CallAfter([&, dropDown] {
            wxUIActionSimulator().MouseMove(dropDown->GetScreenRect().GetPosition() + wxPoint(5, 5));
            const wxWindow* focus = wxWindow::FindFocus();
            hadKeys = focus && wxGetTopLevelParent(const_cast<wxWindow*>(focus)) == dropDown;
            if (act) act(*dropDown);
        });
    });
    const auto selectWithKeys = [&] {
        SelectRow(key);
        Grid()->SetFocus();
        ASSERT_TRUE(WaitFor(gridHasKeys));
    };
    // Opens it by `how`, lets `act` run there, and waits until it has closed again and the
    // grid has the keys back (unless another window took them).
    const auto openBy = [&](const std::string& how, bool keysBack = true) {
        const int before = opened;
        hadKeys = false;
        if (how == "Alt+Down") PressKey(WXK_DOWN, wxMOD_ALT);
        if (how == "F4") PressKey(WXK_F4);
        if (how == "the button") ClickOn(Grid()->GetEditorControlSecondary());
        EXPECT_TRUE(WaitFor([&] { return opened > before && !shown && (!keysBack || gridHasKeys()); }))
            << "not opened and closed, by " << how;
        EXPECT_TRUE(hadKeys) << "the calendar did not have the keys, by " << how;
    };

    act = [](ui::CalendarDropDown&) {
        wxUIActionSimulator keys;
        keys.Char(WXK_RIGHT);  // moves the highlight, which Escape must drop
        keys.Char(WXK_ESCAPE);
    };
    for (const std::string how : {"Alt+Down", "F4", "the button"}) {
        SCOPED_TRACE(how);
        selectWithKeys();
        openBy(how);
        EXPECT_EQ(Form().RowText(key), before);
    }

    // A click outside it, anywhere on the window, closes it and changes nothing.
    SCOPED_TRACE("a click outside");
    act = [&](ui::CalendarDropDown&) {
        wxUIActionSimulator mouse;
        mouse.MouseMove(Get<wxWindow>("Panel1")->GetScreenPosition() + wxPoint(620, 5));
        mouse.MouseClick();
    };
    selectWithKeys();
    openBy("F4");
    EXPECT_EQ(Form().RowText(key), before);

    // A day picked by the mouse; then the keys are the grid's, and Alt+Down opens it again.
    SCOPED_TRACE("a pick by the mouse");
    // The click waits for the pointer to arrive, polled by a timer in the calendar's loop.
    wxTimer pointerThere;
    act = [&](ui::CalendarDropDown& dropDown) {
        auto* calendar = dynamic_cast<ui::MonthCalendar*>(dropDown.GetChildren().front());
        const wxRect tenth = calendar->DayBox(10);
        const wxPoint target = calendar->GetScreenPosition() + tenth.GetPosition() + wxSize(tenth.width / 2, 3);
        wxUIActionSimulator().MouseMove(target);
        pointerThere.Bind(wxEVT_TIMER, [target, &pointerThere](wxTimerEvent&) {
            if (wxGetMousePosition() != target) return;
            pointerThere.Stop();
            wxUIActionSimulator().MouseClick();
        });
        pointerThere.Start(10);
    };
    selectWithKeys();
    openBy("the button");
    EXPECT_EQ(Form().RowText(key), picked);
    act = [](ui::CalendarDropDown&) { wxUIActionSimulator().Char(WXK_ESCAPE); };
    openBy("Alt+Down");

    // A day picked by the keys: the next one, and Enter.
    act = [](ui::CalendarDropDown&) {
        wxUIActionSimulator keys;
        keys.Char(WXK_RIGHT);
        keys.Char(WXK_RETURN);
    };
    openBy("Alt+Down");
    const std::string next = ui::RowDateText(2024, 2, 11, " 10:00:00");
    EXPECT_EQ(Form().RowText(key), next);

    // Another window taking the focus closes it: a click on it, where a window manager
    // runs to give it the focus.
    if (HasWindowManager()) {
        SCOPED_TRACE("another window");
        auto* other = new wxFrame(nullptr, wxID_ANY, wxS("another window"), wxPoint(20, 20), wxSize(200, 100));
        other->Show();
        ASSERT_TRUE(WaitFor([&] { return other->IsShownOnScreen(); }));
        act = [&](ui::CalendarDropDown&) {
            wxUIActionSimulator mouse;
            mouse.MouseMove(other->GetScreenPosition() + wxPoint(100, 50));
            mouse.MouseClick();
        };
        selectWithKeys();
        openBy("F4", false);
        other->Destroy();
        EXPECT_EQ(Form().RowText(key), next);
    }
}

}  // namespace
}  // namespace vorn::test
