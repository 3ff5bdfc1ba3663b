// Values a one-line cell cannot show whole (long ones, line breaks, a NUL): shown cut and
// read-only in place, edited whole in the dialog, never written back cut or bent.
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

// A value of kLongestCellText characters is the longest shown whole and edited in place;
// one more is cut with "…" and read-only. With the editor open, a value made long through
// the row's button makes it read-only at once, and short again, editable again.
TEST_F(MainWindowTest, LongestCellTextIsEditableInPlaceAndOneMoreIsNot) {
    const auto letters = [](std::size_t size) {
        std::string text;
        for (std::size_t i = 0; i < size; ++i) text += static_cast<char>('a' + i % 26);
        return text;
    };
    const std::string longest = letters(ui::kLongestCellText);
    const std::string tooLong = letters(ui::kLongestCellText + 1);
    const std::string tooLongShown = longest + "…";
    const auto openEditor = [&](wxPGProperty* row) {
        Grid()->EnsureVisible(row);
        ClickOn(Grid(), Grid()->CalcScrolledPosition(Grid()->GetPropertyRect(row, row).GetTopLeft()) +
                            wxSize(Grid()->GetSplitterPosition() + 40, Grid()->GetRowHeight() / 2));
        return WaitFor([&] { return Grid()->GetSelection() == row && Grid()->GetEditorTextCtrl(); });
    };
    const auto editor = [&] { return Grid()->GetEditorTextCtrl(); };

    for (const std::string& value : {longest, tooLong}) {
        SCOPED_TRACE(value.size());
        WriteFile("VornSender.ini", "[MessageInfo]\ndwId=" + value + "\n");
        ShowForm();
        ASSERT_TRUE(openEditor(Grid()->GetPropertyByName("dwId")));
        const bool whole = value.size() <= ui::kLongestCellText;
        EXPECT_EQ(editor()->IsEditable(), whole);
        EXPECT_EQ(editor()->GetValue().utf8_string(), whole ? value : tooLongShown);
        form_->Close();
        ASSERT_TRUE(Gone());
        EXPECT_EQ(Stored(kMessageInfoSection, "dwId"), value);
    }

    WriteFile("VornSender.ini", "[MessageInfo]\ndwId=5\n");
    ShowForm();
    ASSERT_TRUE(openEditor(Grid()->GetPropertyByName("dwId")));
    struct Step {
        std::string value;
        bool editable;
        std::string shown;
    };
    for (const Step& step : {Step{tooLong, false, tooLongShown}, Step{"short", true, "short"}}) {
        SCOPED_TRACE(step.value.size());
        ASSERT_TRUE(editor() && editor()->IsShown());
        wxTEST_DIALOG(ClickOn(Grid()->GetEditorControlSecondary());
                      EXPECT_TRUE(WaitFor([&] { return Form().RowText("dwId") == step.value; })),
                      ExpectWholeValueDialog(step.value));
        ASSERT_TRUE(WaitFor([&] { return editor() && editor()->GetValue().utf8_string() == step.shown; }))
            << (editor() ? editor()->GetValue().utf8_string().substr(0, 40) : "no editor");
        EXPECT_EQ(editor()->IsEditable(), step.editable);
    }
    form_->Close();
    ASSERT_TRUE(Gone());
}

// "ОК" in a row's dialog with nothing edited leaves the value byte for byte: its line
// breaks are not turned into the platform's own.
TEST_F(MainWindowTest, OkWithNothingEditedLeavesTheValueByteForByte) {
    for (const char* key : {"Txt", "dwId"}) {
        SCOPED_TRACE(key);
        for (const std::string value : {"line 1\r\nline 2", "line 1\nline 2", "a\rb\r\n\nc"}) {
            WriteFile("VornSender.ini",
                      "[MessageInfo]\n" + std::string(key) + "=\"\"" + ui::MemoCellText(value) + "\"\"\n");
            ShowForm();
            ASSERT_EQ(Form().RowText(key), value);
            SelectRow(key);
            Grid()->SetFocus();
            ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == Grid(); }));
            wxTEST_DIALOG(PressKey(WXK_F4);
                          for (int i = 0; i < 20; ++i) wxTheApp->Yield(true), ExpectWholeValueDialog(std::nullopt));
            EXPECT_TRUE(Form().RowText(key) == value) << Form().RowText(key);
            form_->Close();
            ASSERT_TRUE(Gone());
            EXPECT_TRUE(Stored(kMessageInfoSection, key) == value) << Stored(kMessageInfoSection, key);
        }
    }
}

// F4 presses the selected row's button (a plain row's opens the dialog that edits its value
// whole); Alt+F4 stays the window's close, where a window manager (or Windows) closes on it.
// After "ОК" in a row's dialog the row shows the new value at once, not only once the
// selection has moved on (what is sent and saved was always the new one).
TEST_F(MainWindowTest, RowShowsTheValueFromItsDialogAtOnce) {
    ShowForm();
    struct Case {
        const char* key;
        int keyCode;
        const char* shown;  // the cell's text for "from the dialog"
    };
    for (const Case& c : {Case{"dwId", WXK_F4, "from the dialog"}, Case{"Txt", WXK_RETURN, "from the dialog"}}) {
        SCOPED_TRACE(c.key);
        SelectRow(c.key);
        Grid()->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == Grid(); }));
        wxTEST_DIALOG(PressKey(c.keyCode);
                      EXPECT_TRUE(WaitFor([&] { return Form().RowText(c.key) == "from the dialog"; })),
                      ExpectWholeValueDialog("from the dialog"));
        for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
        const wxTextCtrl* editor = Grid()->GetEditorTextCtrl();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->GetValue().utf8_string(), c.shown);
    }
}

// The window speaks Russian in what it adds: the buttons' tips, and a long value's tip
// cut to a few short lines.
TEST_F(MainWindowTest, TipsAreRussianAndShort) {
    ShowForm();
    EXPECT_EQ(Get<wxButton>("btnSendMessage")->GetToolTipText().utf8_string(), "Послать одно сообщение");
    EXPECT_EQ(Get<wxButton>("cxButton1")->GetToolTipText().utf8_string(),
              "Послать пачку сообщений, столько, сколько указано в поле «Кол-во:»");

    Form().SetRowText("Txt", std::string(100000, 'x'));
    Form().SetRowText("dwId", "short");
    const auto pointAtValue = [&](const char* key) {
        wxPGProperty* row = Grid()->GetPropertyByName(key);
        Grid()->EnsureVisible(row);
        PointAt(Grid(), Grid()->CalcScrolledPosition(Grid()->GetPropertyRect(row, row).GetTopLeft()) +
                            wxSize(Grid()->GetSplitterPosition() + 40, Grid()->GetRowHeight() / 2));
    };
    const auto tip = [&] { return Grid()->GetToolTipText().utf8_string(); };
    pointAtValue("Txt");
    const std::string expected = ui::ValueTip(wxString(100000, 'x')).utf8_string();
    ASSERT_TRUE(WaitFor([&] { return tip() == expected; })) << tip().substr(0, 200);
    EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), ui::kTipLines - 1);
    EXPECT_TRUE(expected.ends_with("…"));
    pointAtValue("dwId");
    EXPECT_TRUE(WaitFor([&] { return tip().empty(); })) << "a value shown whole has no tip";
}

// A value its cell cannot show whole (a megabyte set by a script, say) is shown cut and
// never written back cut: its one-line editor, opened by the mouse and left by Escape,
// Enter or Tab, changes nothing; Enter, F2 or a typed character open the dialog that
// edits it whole. The file holds what was meant, or, where the platform's store cannot
// keep the value whole, the save is refused and the file stays as it was.
// A value holding a NUL (from a script's --set-file, or \0 in the file) cannot be shown
// whole by the toolkit's editors, which end a text there: its cell is cut with "…" and
// read-only, its dialog shows each NUL as "␀" and edits nothing, and the value is kept.
TEST_F(MainWindowTest, ValueHoldingANulIsKeptWhole) {
    WriteFile("VornSender.ini", "[MessageInfo]\ndwId=\"\"a\\0b\"\"\n");
    const std::string value("a\0b", 3);
    ShowForm();
    ASSERT_EQ(Form().RowText("dwId"), value);
    wxPGProperty* row = Grid()->GetPropertyByName("dwId");
    ClickOn(Grid(), Grid()->CalcScrolledPosition(Grid()->GetPropertyRect(row, row).GetTopLeft()) +
                        wxSize(Grid()->GetSplitterPosition() + 40, Grid()->GetRowHeight() / 2));
    ASSERT_TRUE(WaitFor([&] { return Grid()->GetSelection() == row && Grid()->GetEditorTextCtrl(); }));
    EXPECT_FALSE(Grid()->GetEditorTextCtrl()->IsEditable());
    EXPECT_EQ(Grid()->GetEditorTextCtrl()->GetValue().utf8_string(), "a…");
    Grid()->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == Grid(); }));
    wxTEST_DIALOG(PressKey(WXK_RETURN);
                  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true), ExpectWholeValueDialog("edited", "a␀b"));
    EXPECT_EQ(Form().RowText("dwId"), value);
    form_->Close();
    ASSERT_TRUE(Gone());
    EXPECT_EQ(Stored(kMessageInfoSection, "dwId"), value);
}

TEST_F(MainWindowTest, ValueTooLongForItsCellIsKeptWhole) {
    const auto pattern = [](std::size_t size, const std::string& lineBreak) {
        std::string text;
        text.reserve(size + lineBreak.size());
        for (std::size_t i = 0; text.size() < size; ++i)
            text += i % 64 == 63 && !lineBreak.empty() ? lineBreak : std::string(1, static_cast<char>('a' + i % 26));
        return text;
    };
    struct Case {
        const char* key;
        std::size_t size;
        std::string lineBreak;  // none: one line
    };
    const std::vector<Case> cases{
        {"dwId", 65535, ""},
        {"dwId", 65536, ""},
        {"dwId", std::size_t{1} << 20, ""},
        {"stLocalStart", 65536, ""},
        {"Txt", std::size_t{1} << 20, kDialogLineBreak},
        {"wIssuerId", 100, kDialogLineBreak},  // short, but a line break has no room in one line
    };
    const auto gridHasKeys = [&] { return wxWindow::FindFocus() == Grid(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " of " + std::to_string(c.size));
        const std::string big = pattern(c.size, c.lineBreak);
        // As a script leaves it: the multi-line form of the file for a value with line breaks.
        WriteFile("VornSender.ini", "[MessageInfo]\n" + std::string(c.key) + "=" +
                                        (c.lineBreak.empty() ? big : "\"\"" + ui::MemoCellText(big) + "\"\"") + "\n");
        const std::string fileBefore = ReadFile("VornSender.ini");
        ShowForm();
        ASSERT_TRUE(Form().RowText(c.key) == big) << "not loaded whole";
        wxPGProperty* row = Grid()->GetPropertyByName(c.key);
        Grid()->EnsureVisible(row);
        const wxPoint valueCell = Grid()->CalcScrolledPosition(Grid()->GetPropertyRect(row, row).GetTopLeft()) +
                                  wxSize(Grid()->GetSplitterPosition() + 40, Grid()->GetRowHeight() / 2);
        int spot = 0;
        for (const int key : {WXK_ESCAPE, WXK_RETURN, WXK_TAB}) {
            SCOPED_TRACE(key);
            // Each click at a spot of its own: two on one spot would be a double click.
            ClickOn(Grid(), valueCell + wxSize(20 * spot++, 0));
            ASSERT_TRUE(
                WaitFor([&] { return Grid()->GetSelection() == row && FocusIsIn(Grid()->GetEditorControl()); }));
            const wxTextCtrl* editor = Grid()->GetEditorTextCtrl();
            ASSERT_NE(editor, nullptr);
            EXPECT_FALSE(editor->IsEditable());
            EXPECT_TRUE(editor->GetValue().EndsWith(wxString::FromUTF8("…"))) << "not shown cut";
            EXPECT_LE(editor->GetValue().length(), ui::kLongestCellText + 1);
            PressKey(key);
            ASSERT_TRUE(WaitFor([&] { return !FocusIsIn(Grid()->GetEditorControl()); }));
            EXPECT_TRUE(Form().RowText(c.key) == big) << "the row's value changed";
        }

        // Each key opens the dialog with the value whole, or with the typed character in its place.
        const auto openWith = [&](const std::function<void()>& press, const std::string& shown,
                                  const std::string& edited) {
            SelectRow(row);
            Grid()->SetFocus();
            ASSERT_TRUE(WaitFor(gridHasKeys));
            wxTEST_DIALOG(press(); EXPECT_TRUE(WaitFor([&] { return Form().RowText(c.key) == edited; })),
                                   ExpectWholeValueDialog(edited, shown));
            EXPECT_TRUE(WaitFor(gridHasKeys)) << "the keys went back to the grid";
        };
        openWith([] { PressKey(WXK_RETURN); }, big, big + "1");
        openWith([] { PressKey(WXK_F2); }, big + "1", big + "2");
        openWith([] { TypeText("x"); }, "x", big + "3");

        int shown = 0;
        if (big.size() + 1 <= kLongestKeptValue) {
            form_->Close();
        } else {
            wxTEST_DIALOG(
                form_->Close(),
                ExpectErrorBox(RefusedWriteBoxText("значение длиннее, чем файл настроек может хранить"), &shown),
                ExpectCloseQuestion(wxID_YES));
        }
        ASSERT_TRUE(Gone());
        if (shown == 0)
            EXPECT_TRUE(Stored(kMessageInfoSection, c.key) == big + "3") << "not saved whole";
        else
            EXPECT_TRUE(ReadFile("VornSender.ini") == fileBefore) << "a refused save touched the file";
    }
}

}  // namespace
}  // namespace vorn::test
