// The grid by keyboard and mouse as a user's input arrives: Tab, the arrows, Home and End,
// typing into a row, F4 and the rows' buttons, a click on a caption.
// Built from the real form, driven by real input, as in every window test.

#include <gtest/gtest.h>

#include <memory>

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

TEST_F(MainWindowTest, TabRunsThroughTheStripThenTheGridBothWays) {
    ShowForm();
    auto* first = Get<wxWindow>("btnSendMessage");
    first->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == first; }));
    const std::vector<std::pair<int, const char*>> steps{
        {wxMOD_NONE, "cxButton1"},      {wxMOD_NONE, "sedCount"},   {wxMOD_NONE, "Inspector"},
        {wxMOD_NONE, "btnSendMessage"}, {wxMOD_SHIFT, "Inspector"}, {wxMOD_SHIFT, "sedCount"},
    };
    for (const auto& [modifiers, expected] : steps) {
        PressKey(WXK_TAB, modifiers);
        wxWindow* target = Get<wxWindow>(expected);
        EXPECT_TRUE(WaitFor([&] { return FocusIsIn(target); }))
            << (modifiers ? "Shift+Tab to " : "Tab to ") << expected;
    }
}

TEST_F(MainWindowTest, GridHasOneRowPerFieldInGridOrder) {
    ShowForm();
    // The record's order, bChannelType hidden; the two dates and the Txt row have editors of their own.
    const std::vector<std::string> keys{
        "dwMsgCounter",
        "dwId",
        "wDataRealSize",
        "dwSessionStatus",
        "dwSessionStatusExt",
        "stLocalStart",
        "stLocalStop",
        "bConnectionType",
        "bComPortNumber",
        "bModemProfileNumber",
        "wIssuerId",
        "wTerminalId",
        "dwRequestsCounter",
        "dwSlfRecords",
        "wNumberOfIssuersSLF",
        "dwNumberOfFirmsSLF",
        "dwNumberOfIssuersSL",
        "dwNumberOfCardsSL",
        "dwSizeOfBinSLF",
        "wRemoteCreditPpAcceptedRecords",
        "dwRemoteCreditPpLostRecords",
        "bPreviousSlStatus",
        "dwTranzCounter",
        "wSessionStatusTextOffset",
        "wOutputTranzFileNameTextOffset",
        "Txt",
    };
    const std::set<std::string> dates{"stLocalStart", "stLocalStop"};

    std::vector<wxPGProperty*> rows;
    for (auto it = Grid()->GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); ++it) rows.push_back(*it);
    ASSERT_EQ(rows.size(), keys.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(rows[i]->GetName().utf8_string(), keys[i]);
        const auto field = std::find_if(kFieldCatalogue.begin(), kFieldCatalogue.end(),
                                        [&](const FieldSpec& f) { return f.key == keys[i]; });
        ASSERT_NE(field, kFieldCatalogue.end());
        EXPECT_EQ(rows[i]->GetLabel().utf8_string(), field->caption);
        EXPECT_EQ(rows[i]->GetParent(), Grid()->GetRoot()) << "not flat";
        EXPECT_FALSE(rows[i]->HasFlag(wxPG_PROP_READONLY));
        EXPECT_EQ(dynamic_cast<ui::DateTextProperty*>(rows[i]) != nullptr, dates.contains(keys[i]));
        EXPECT_EQ(dynamic_cast<ui::MemoTextProperty*>(rows[i]) != nullptr, keys[i] == "Txt");
    }
    EXPECT_EQ(rows.front()->GetLabel().utf8_string(),
              "Сквозной счётчик сообщений с момента старта КС. Наследуется с предыдущей версии");
    EXPECT_EQ(rows.back()->GetName(), "Txt");

    wxPGProperty* hidden = Grid()->GetPropertyByName("bChannelType");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->IsVisible());
    EXPECT_EQ(Form().RowText("bChannelType"), "1");
}

TEST_F(MainWindowTest, FocusedCaptionIsBoldAndMovesWithTheSelection) {
    ShowForm();
    const auto boldRows = [&] {
        std::vector<std::string> names;
        for (auto it = Grid()->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it) {
            const wxFont font = (*it)->GetCell(0).GetFont();
            if (font.IsOk() && font.GetWeight() >= wxFONTWEIGHT_BOLD) names.push_back((*it)->GetName().utf8_string());
        }
        return names;
    };
    EXPECT_TRUE(FocusIsIn(Grid()));
    EXPECT_EQ(Grid()->GetSelection()->GetName(), "dwMsgCounter");
    EXPECT_EQ(boldRows(), std::vector<std::string>{"dwMsgCounter"});

    PressKey(WXK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return Grid()->GetSelection()->GetName() == "dwId"; }));
    EXPECT_EQ(boldRows(), std::vector<std::string>{"dwId"});

    // Home and End move to the first and the last row, as in the platform's lists.
    PressKey(WXK_END);
    ASSERT_TRUE(WaitFor([&] { return Grid()->GetSelection()->GetName() == "Txt"; }));
    EXPECT_EQ(boldRows(), std::vector<std::string>{"Txt"});
    EXPECT_TRUE(Grid()->IsPropertyShown("Txt"));
    PressKey(WXK_HOME);
    ASSERT_TRUE(WaitFor([&] { return Grid()->GetSelection()->GetName() == "dwMsgCounter"; }));
    EXPECT_EQ(boldRows(), std::vector<std::string>{"dwMsgCounter"});
}

// Arrows at a held key's pace (30 down, 30 up, nothing waited for between them) move the
// selection as far as they say and no further, and GTK complains of nothing on the way (a
// critical ends the window tests' run under a window manager).
TEST_F(MainWindowTest, ArrowsAtKeyRepeatSpeedStopWhereTheyEnd) {
    ShowForm();
    Grid()->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == Grid(); }));
    PressKeyRepeatedly(WXK_DOWN, 30);
    PressKeyRepeatedly(WXK_UP, 30);
    EXPECT_TRUE(WaitFor([&] { return Grid()->GetSelection()->GetName() == "dwMsgCounter"; }))
        << Grid()->GetSelection()->GetName().utf8_string();
    for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
    EXPECT_EQ(Grid()->GetSelection()->GetName(), "dwMsgCounter") << "moved on after the last key";
}

// A row move makes the new row's editor and button and nothing more: no size of the window
// or the grid changes, so nothing is laid out again (a font set on the new button had the
// whole window laid out and the grid painted twice at each move on GTK).
TEST_F(MainWindowTest, RowMoveLaysNothingOutAgain) {
    ShowForm();
    Grid()->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == Grid(); }));
    for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
    // Shared with the handlers, which the window keeps until its end.
    const auto sized = std::make_shared<int>(0);
    const auto count = [sized](wxSizeEvent& event) {
        ++*sized;
        event.Skip();
    };
    form_->Bind(wxEVT_SIZE, count);
    Grid()->Bind(wxEVT_SIZE, count);
    for (const char* row : {"dwId", "wDataRealSize", "dwSessionStatus"}) {
        PressKey(WXK_DOWN);
        ASSERT_TRUE(WaitFor([&] { return Grid()->GetSelection()->GetName() == row; }));
        for (int i = 0; i < 20; ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        const wxWindow* button = Grid()->GetEditorControlSecondary();
        ASSERT_NE(button, nullptr) << row;
        EXPECT_TRUE(button->IsShown() && button->IsEnabled()) << row;
        EXPECT_GE(button->GetSize().x, button->GetSize().y) << row;
    }
    EXPECT_EQ(*sized, 0);
}

// A click on a row's caption gives the grid the keys, wherever they were: the arrows then
// move between rows and typing opens the row's editor, not the count box or a button.
TEST_F(MainWindowTest, ClickOnACaptionGivesTheGridTheKeys) {
    ShowForm();
    const auto clickCaption = [&](const char* key) {
        wxPGProperty* row = Grid()->GetPropertyByName(key);
        ClickOn(Grid(), Grid()->CalcScrolledPosition(Grid()->GetPropertyRect(row, row).GetTopLeft()) +
                            wxSize(40, Grid()->GetRowHeight() / 2));
        ASSERT_TRUE(WaitFor([&] { return Grid()->GetSelection() == row && wxWindow::FindFocus() == Grid(); }))
            << "the keys stayed where they were";
    };
    auto* count = Get<wxSpinCtrl>("sedCount");
    ClickOn(count, wxPoint(10, count->GetSize().y / 2));
    ASSERT_TRUE(WaitFor([&] { return FocusIsIn(count); }));
    clickCaption("wDataRealSize");
    PressKey(WXK_DOWN);
    EXPECT_TRUE(WaitFor([&] { return Grid()->GetSelection()->GetName() == "dwSessionStatus"; }));
    EXPECT_EQ(count->GetValue(), 1);

    auto* result = Get<wxStaticText>("lblResult");
    result->SetLabelText("");
    ClickOn(Get<wxButton>("btnSendMessage"));  // no monitor needed: nothing is sent after it
    ASSERT_TRUE(WaitFor([&] { return FocusIsIn(Get<wxButton>("btnSendMessage")); }));
    // Once its outcome is shown: the send goes on while the window takes its events.
    ASSERT_TRUE(WaitFor([&] { return Text(result).starts_with(kResultCaption) && Text(result) != kResultCaption; }));
    const std::string handle = Text(Get<wxStaticText>("lblWindowHandle"));
    Get<wxStaticText>("lblWindowHandle")->SetLabelText("sent?");
    clickCaption("dwId");
    TypeText("5");
    EXPECT_TRUE(WaitFor([&] { return Grid()->GetEditorTextCtrl() && Grid()->GetEditorTextCtrl()->GetValue() == "5"; }));
    PressKey(WXK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return Form().RowText("dwId") == "5"; }));
    for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
    EXPECT_EQ(Text(Get<wxStaticText>("lblWindowHandle")), "sent?") << "Enter sent a message";
    (void)handle;
}

// Rows are edited by keyboard alone: keys open, commit and cancel the editor, the
// arrows move between rows only while no editor has the keys, and the rows with a
// button open it from the keyboard.
TEST_F(MainWindowTest, KeyboardAloneEditsRows) {
    ShowForm();
    const auto gridHasKeys = [&] { return wxWindow::FindFocus() == Grid(); };
    const auto editorText = [&] {
        const wxTextCtrl* editor = Grid()->GetEditorTextCtrl();
        return editor ? editor->GetValue().utf8_string() : std::string("<no editor>");
    };
    const auto selectWithKeys = [&](const char* key) {
        SelectRow(key);
        Grid()->SetFocus();
        ASSERT_TRUE(WaitFor(gridHasKeys));
    };

    struct Case {
        const char* name;
        int openingKey;  // 0: the typed text opens the editor itself
        const char* typed;
        int closingKey;
        const char* saved;  // nullptr: the row as it was
    };
    const std::vector<Case> cases{
        {"Enter opens, Enter commits", WXK_RETURN, "41", WXK_RETURN, "41"},
        {"F2 opens, Enter commits", WXK_F2, "42", WXK_RETURN, "42"},
        {"a character opens with itself", 0, "43", WXK_RETURN, "43"},
        {"a blank is a character", 0, " 44", WXK_RETURN, " 44"},
        {"Escape cancels", 0, "45", WXK_ESCAPE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectWithKeys("dwId");
        const std::string before = Form().RowText("dwId");
        if (c.openingKey) {
            PressKey(c.openingKey);
            ASSERT_TRUE(WaitFor([&] { return FocusIsIn(Grid()->GetEditorControl()); }));
        }
        TypeText(c.typed);  // Enter and F2 select the text, so what is typed replaces it
        ASSERT_TRUE(WaitFor([&] { return editorText() == c.typed; }))
            << editorText() << " in " << Grid()->GetSelection()->GetName().utf8_string();
        PressKey(c.closingKey);
        ASSERT_TRUE(WaitFor(gridHasKeys));
        EXPECT_EQ(Form().RowText("dwId"), c.saved ? c.saved : before);
    }

    // Down goes to the editor while it has the keys, and to the grid after Enter.
    selectWithKeys("dwId");
    TypeText("7");
    PressKey(WXK_DOWN);
    TypeText("8");
    ASSERT_TRUE(WaitFor([&] { return editorText() == "78"; })) << editorText();
    EXPECT_EQ(Grid()->GetSelection()->GetName(), "dwId");
    PressKey(WXK_RETURN);
    ASSERT_TRUE(WaitFor(gridHasKeys));
    PressKey(WXK_DOWN);
    EXPECT_TRUE(WaitFor([&] { return Grid()->GetSelection()->GetName() != "dwId"; }));
    EXPECT_EQ(Form().RowText("dwId"), "78");

    // The calendar drops down on Alt+Down; the dialog opens on Enter and on F2.
    const auto pressOnRow = [&](const char* key, int keyCode, int modifiers, const std::string& expected) {
        selectWithKeys(key);
        PressKey(keyCode, modifiers);
        EXPECT_TRUE(WaitFor([&] { return Form().RowText(key) == expected; }));
    };
    Form().SetRowText("stLocalStart", "no date: the day picked stands alone");
    wxTEST_DIALOG(pressOnRow("stLocalStart", WXK_DOWN, wxMOD_ALT, kPickedLeapDay),
                  ExpectCalendar(wxDateTime(29, wxDateTime::Feb, 2024)));
    const std::string breakHere = kDialogLineBreak;
    wxTEST_DIALOG(pressOnRow("Txt", WXK_RETURN, wxMOD_NONE, "a" + breakHere + "b"), ExpectWholeValueDialog("a\nb"));
    wxTEST_DIALOG(pressOnRow("Txt", WXK_F2, wxMOD_NONE, "c"), ExpectWholeValueDialog("c"));
}

// A character typed on a selected row opens its editor with that character, and none
// is lost however slowly the keys come: the window's idle time between two keys (when the
// grid notices its editor took the keys) must not select or replace what was typed.
TEST_F(MainWindowTest, TypingSlowlyLosesNoCharacter) {
    ShowForm();
    const auto editorText = [&] {
        const wxTextCtrl* editor = Grid()->GetEditorTextCtrl();
        return editor ? editor->GetValue().utf8_string() : std::string("<no editor>");
    };
    const auto idleTime = [] {
        for (int i = 0; i < 10; ++i) {
            wxTheApp->Yield(true);
            wxTheApp->ProcessIdle();
        }
    };
    for (const char* key : {"dwId", "stLocalStop", "Txt"}) {
        SCOPED_TRACE(key);
        SelectRow("dwMsgCounter");
        Grid()->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == Grid(); }));
        while (Grid()->GetSelection()->GetName() != key) {  // by the arrows, as a tester gets there
            PressKey(WXK_DOWN);
            idleTime();
        }
        std::string typed;
        for (const char c : std::string("123")) {
            TypeText(std::string(1, c).c_str());
            typed += c;
            EXPECT_TRUE(WaitFor([&] { return editorText() == typed; })) << editorText() << " for " << typed;
            idleTime();
        }
        PressKey(WXK_RETURN);
        EXPECT_TRUE(WaitFor([&] { return Form().RowText(key) == "123"; })) << Form().RowText(key);
    }
}

TEST_F(MainWindowTest, F4OpensTheRowsDialogAndAltF4StaysTheClose) {
    ShowForm();
    SelectRow("dwId");
    Grid()->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == Grid(); }));
    wxTEST_DIALOG(PressKey(WXK_F4); EXPECT_TRUE(WaitFor([&] { return Form().RowText("dwId") == "by F4"; })),
                                    ExpectWholeValueDialog("by F4", "2"));
    if (!HasWindowManager()) return;
    PressKey(WXK_F4, wxMOD_ALT);
    ASSERT_TRUE(Gone()) << "Alt+F4 did not close the window";
    EXPECT_EQ(Stored(kMessageInfoSection, "dwId"), "by F4");
}

// What is typed goes into the row the editor stands beside, also after the grid has
// scrolled or grown under an open editor.
TEST_F(MainWindowTest, OpenEditorStaysBesideItsRow) {
    ShowForm();
    const char* const key = "wOutputTranzFileNameTextOffset";
    wxPGProperty* row = Grid()->GetPropertyByName(key);
    const auto besideItsRow = [&] {
        const wxWindow* editor = Grid()->GetEditorControl();
        if (!editor || Grid()->GetSelection() != row) return false;
        const wxRect rowBox = Grid()->GetPropertyRect(row, row);
        const int top = Grid()->CalcScrolledPosition(rowBox.GetTopLeft()).y;
        const int middle = editor->GetRect().y + editor->GetRect().height / 2;
        return middle >= top && middle < top + Grid()->GetRowHeight();
    };
    Grid()->Scroll(0, Grid()->GetVirtualSize().y);
    const wxRect rowBox = Grid()->GetPropertyRect(row, row);
    const wxPoint valueCell = Grid()->CalcScrolledPosition(rowBox.GetTopLeft()) +
                              wxSize(Grid()->GetSplitterPosition() + 40, Grid()->GetRowHeight() / 2);
    ClickOn(Grid(), valueCell);
    ASSERT_TRUE(WaitFor([&] { return besideItsRow() && FocusIsIn(Grid()->GetEditorControl()); }));

    Grid()->Scroll(0, 0);
    EXPECT_TRUE(WaitFor(besideItsRow)) << "after a scroll";
    Grid()->Scroll(0, Grid()->GetVirtualSize().y);
    EXPECT_TRUE(WaitFor(besideItsRow)) << "after a scroll back";
    form_->SetSize(1400, 900);
    EXPECT_TRUE(WaitFor([&] { return form_->GetSize() == wxSize(1400, 900) && besideItsRow(); })) << "after a resize";

    ASSERT_TRUE(WaitFor([&] { return FocusIsIn(Grid()->GetEditorControl()); })) << "the editor kept the keys";
    PressKey('A', wxMOD_CONTROL);
    TypeText("91");
    PressKey(WXK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return Form().RowText(key) == "91"; }));
}

}  // namespace
}  // namespace vorn::test
