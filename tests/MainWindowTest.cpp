// The main window as the user meets it: built from the real form, driven by real
// input, sending to the platform's stand-in monitor (on the session bus on Linux, a
// window under Windows).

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

// The form's geometry, laid out at 96 dots per inch, scaled as this run's screen asks
// (100 % in the test command's main run, 150 % in its scaled one).
TEST_F(MainWindowTest, ComponentTable) {
    const double scale = ExpectedLayoutScale();
    const auto scaled = [scale](int formPixels) { return static_cast<int>(std::lround(formPixels * scale)); };
    const auto scaledBox = [&](const wxRect& box) {
        return wxRect(scaled(box.x), scaled(box.y), scaled(box.width), scaled(box.height));
    };
    ShowForm();
    EXPECT_EQ(form_->GetName(), "frmVornSender");
    EXPECT_EQ(Text(form_), "Vorn Sender");
    // At its place, moved in where it would leave the screen.
    const wxSize screen = wxGetDisplaySize();
    const wxSize size(scaled(1012), scaled(557));
    EXPECT_EQ(form_->GetSize(), size);
    EXPECT_EQ(form_->GetPosition(),
              wxPoint(std::min(scaled(321), screen.x - size.x), std::min(scaled(313), screen.y - size.y)));

    // The strip along the bottom, the grid filling the rest, the divider at 806.
    const wxSize client = form_->GetClientSize();
    const int stripHeight = scaled(41);
    auto* panel1 = Get<wxPanel>("Panel1");
    auto* panel2 = Get<wxPanel>("Panel2");
    EXPECT_EQ(panel1->GetRect(), wxRect(0, client.y - stripHeight, client.x, stripHeight));
    EXPECT_EQ(panel2->GetRect(), wxRect(0, 0, client.x, client.y - stripHeight));
    EXPECT_EQ(Grid()->GetRect(), wxRect(wxPoint(0, 0), panel2->GetClientSize()));
    EXPECT_EQ(Grid()->GetSplitterPosition(), scaled(806));

    // Each control keeps the form's box (width and height 0: its own size). GTK may
    // give a control more height, and move the one marked so, to show them whole; so may
    // Windows where the system lacks the form's face.
    struct Row {
        const char* name;
        std::string text;
        wxRect form;
        bool mayMove;
    };
    const std::vector<Row> table{
        {"btnSendMessage", "&Послать сообщение", {8, 8, 137, 25}, false},
        {"cxButton1", "&Послать сообщение", {192, 8, 225, 25}, false},
        {"Label1", "Кол-во:", {424, 15, 0, 0}, false},
        {"sedCount", "1", {464, 11, 121, 21}, true},
        {"lblWindowHandle", kHandleCaption, {672, 8, 0, 0}, false},
        {"lblResult", kResultCaption, {672, 24, 0, 0}, false},
    };
    const std::string face = ExpectedStripFace();
    std::vector<wxRect> placed;
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        wxWindow* control = Get<wxWindow>(row.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetParent(), panel1);
        const wxRect box = control->GetRect();
        const wxRect form = scaledBox(row.form);
        if ((kStripAsLaidOut && !face.empty()) || !row.mayMove) {
            EXPECT_EQ(box.GetPosition(), form.GetPosition());
            if (form.width > 0) {
                EXPECT_EQ(box.width, form.width);
            }
        }
        if (kStripAsLaidOut && form.height > 0) {
            EXPECT_EQ(box.height, form.height);
        }
        control->InvalidateBestSize();
        EXPECT_GE(box.width, control->GetBestSize().x) << "text cut off";
        EXPECT_GE(box.height, control->GetBestSize().y) << "text cut off";
        EXPECT_TRUE(wxRect(panel1->GetClientSize()).Contains(box)) << "outside the strip";
        for (const wxRect& other : placed) {
            EXPECT_FALSE(box.Intersects(other))
                << "overlaps: " << box.x << ',' << box.y << ' ' << box.width << 'x' << box.height << " and " << other.x
                << ',' << other.y << ' ' << other.width << 'x' << other.height;
        }
        placed.push_back(box);
        EXPECT_EQ(control->GetFont().GetPointSize(), 8);
        if (!face.empty()) {
            EXPECT_EQ(control->GetFont().GetFaceName().utf8_string(), face);
        }
        if (auto* spin = dynamic_cast<wxSpinCtrl*>(control)) {
            EXPECT_EQ(spin->GetTextValue().utf8_string(), row.text);
            EXPECT_EQ(spin->GetMin(), INT_MIN);
            EXPECT_EQ(spin->GetMax(), INT_MAX);
        } else {
            EXPECT_EQ(Text(control), row.text);
        }
    }

    const wxMenuBar* menus = form_->GetMenuBar();
    ASSERT_EQ(menus->GetMenuCount(), 2u);
    const auto itemLabels = [&](std::size_t menu) {
        std::vector<std::string> labels;
        for (const wxMenuItem* item : menus->GetMenu(menu)->GetMenuItems())
            labels.push_back(item->GetItemLabel().utf8_string());
        return labels;
    };
    EXPECT_EQ(menus->GetMenuLabel(0).utf8_string(), "Меню");
    EXPECT_EQ(itemLabels(0), (std::vector<std::string>{"&Послать сообщение", "&Выход"}));
    EXPECT_EQ(menus->GetMenuLabel(1).utf8_string(), "Помощь");
    EXPECT_EQ(itemLabels(1), (std::vector<std::string>{"О программе..."}));
}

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

TEST_F(MainWindowTest, LoadsAtShowAndSavesAtClose) {
    WriteFile("VornSender.ini",
              "[MULTISEND]\nINFILELIST=a,b\n"
              "[MessageInfo]\ndwId=Кириллица\nbChannelType=7\nstLocalStart=yesterday\nTxt=\"\"one\\r\\ntwo\"\"\n");
    ShowForm();
    EXPECT_EQ(Form().RowText("dwId"), "Кириллица");
    EXPECT_EQ(Form().RowText("bChannelType"), "7");
    EXPECT_EQ(Form().RowText("stLocalStart"), "yesterday");
    EXPECT_EQ(Form().RowText("Txt"), "one\r\ntwo");
    EXPECT_EQ(Grid()->GetPropertyByName("Txt")->GetValueAsString().utf8_string(), "one\\r\\ntwo");
    EXPECT_EQ(Form().RowText("wIssuerId"), "4000");
    EXPECT_EQ(Form().RowText("stLocalStop").substr(0, 10), CurrentDateTimeText().substr(0, 10));

    form_->Close();
    ASSERT_TRUE(Gone());
    EXPECT_EQ(Stored(kSenderTypeSection, kTypeKey), "0");
    EXPECT_EQ(Stored(kMessageInfoSection, "dwId"), "Кириллица");
    EXPECT_EQ(Stored(kMessageInfoSection, "bChannelType"), "7");
    EXPECT_EQ(Stored(kMessageInfoSection, "Txt"), "one\r\ntwo");
    EXPECT_EQ(Stored(kMessageInfoSection, "wIssuerId"), "4000");
    EXPECT_EQ(Stored(kMultiSendSection, kInFileListKey), "a,b");
}

TEST_F(MainWindowTest, CarriesTheProgramIconInTheSizesTheSystemShows) {
    ShowForm();
    const wxIconBundle icons = form_->GetIcons();
    std::vector<int> sides;
    for (std::size_t i = 0; i < icons.GetIconCount(); ++i) {
        const wxIcon icon = icons.GetIconByIndex(i);
        EXPECT_EQ(icon.GetWidth(), icon.GetHeight());
        sides.push_back(icon.GetWidth());
    }
    std::sort(sides.begin(), sides.end());
    EXPECT_EQ(sides, ExpectedIconSides());
}

TEST_F(MainWindowTest, CloseRightAfterStartCreatesTheFileWithType0) {
    ShowForm();
    ChooseFromMenu(0, 1);  // "&Выход"
    ASSERT_TRUE(Gone());
    EXPECT_TRUE(ReadFile("VornSender.ini")
                    .starts_with(InNewFileLineEnds("[SenderType]\nType=0\n[MessageInfo]\ndwMsgCounter=0\n")));
    for (const FieldSpec& field : kFieldCatalogue) EXPECT_NE(Stored(kMessageInfoSection, field.key), "<missing>");
}

TEST_F(MainWindowTest, AboutChangesNothing) {
    ShowForm();
    Form().SetRowText("dwId", "typed");
    const int about = form_->GetMenuBar()->GetMenu(1)->FindItemByPosition(0)->GetId();
    EXPECT_EQ(form_->GetMenuBar()->GetMenu(1)->FindItemByPosition(0)->GetItemLabelText().utf8_string(),
              "О программе...");
    int chosen = 0;
    form_->Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        chosen += event.GetId() == about;
        event.Skip();
    });
    ChooseFromMenu(1, 0);
    ChooseFromMenu(1, 0);
    for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
    EXPECT_EQ(chosen, 2) << "the keyboard did not reach the item";
    EXPECT_TRUE(form_ && form_->IsShown());
    EXPECT_FALSE(std::filesystem::exists("VornSender.ini"));
    EXPECT_EQ(Form().RowText("dwId"), "typed");
    EXPECT_EQ(Text(Get<wxStaticText>("lblWindowHandle")), kHandleCaption);
    EXPECT_EQ(Text(Get<wxStaticText>("lblResult")), kResultCaption);
}

TEST_F(MainWindowSendTest, SendsOnceFromTheFirstButtonAndABatchFromTheSecond) {
    WriteFile("VornSender.ini", "[MessageInfo]\ndwSessionStatus=3,4\nTxt=whole\n[MULTISEND]\nINFILELIST=x,y\n");
    const auto monitor = StartMonitor(7);
    ShowForm();
    auto* result = Get<wxStaticText>("lblResult");
    const std::string handleText = kHandleCaption + std::to_string(monitor->Handle());

    ClickOn(Get<wxButton>("btnSendMessage"));
    ASSERT_TRUE(WaitFor([&] { return monitor->Blocks().size() == 1 && Text(result) == kResultCaption + "7"; }));
    EXPECT_EQ(Text(Get<wxStaticText>("lblWindowHandle")), handleText);
    const auto single = monitor->Blocks().front();
    EXPECT_EQ(single.at("Type"), "0");
    EXPECT_EQ(single.at("dwSessionStatus"), "3");
    EXPECT_EQ(single.at("Txt"), "whole");

    TypeCount("");  // counts as 0: this click sends nothing
    ClickOn(Get<wxButton>("cxButton1"));
    TypeCount("2");
    result->SetLabelText("");
    int told = 0;
    wxTEST_DIALOG(RunUntilShown([&] { ClickOn(Get<wxButton>("cxButton1")); }, told),
                  ExpectBatchEndBox(BatchEndText("Пачка отправлена.", 2, 2, 2, 0, 0), wxICON_INFORMATION, &told));
    ASSERT_TRUE(
        WaitFor([&] { return Get<wxButton>("cxButton1")->IsEnabled() && Text(result) == kResultCaption + "7"; }));
    // The monitor prints a record after its answer: the label can be there before the block.
    ASSERT_TRUE(WaitFor([&] { return monitor->Blocks().size() >= 5; }));
    const auto records = monitor->Blocks();
    ASSERT_EQ(records.size(), 5u) << "one, then two notifications for each of two messages";
    const std::vector<std::pair<std::string, std::string>> batch{{"3", "x"}, {"3", "x"}, {"4", "y"}, {"4", "y"}};
    for (std::size_t i = 0; i < batch.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i + 1].at("Type"), "1");
        EXPECT_EQ(records[i + 1].at("dwSessionStatus"), batch[i].first);
        EXPECT_EQ(records[i + 1].at("Txt"), batch[i].second);
    }
    EXPECT_EQ(Text(Get<wxStaticText>("lblWindowHandle")), handleText);

    // The index stays at the batch's last message for the save at close.
    form_->Close();
    ASSERT_TRUE(Gone());
    EXPECT_EQ(Stored(kSenderTypeSection, kTypeKey), "0");
    EXPECT_EQ(Stored(kMessageInfoSection, "dwSessionStatus"), "4");
    EXPECT_EQ(monitor->Blocks().size(), 5u) << "closing notifies no one";
}

// The longest answer shows whole in a window at its least size too: the strip is fitted
// again, and the window grows to hold it.
TEST_F(MainWindowSendTest, LongestAnswerShowsWholeInAWindowAtItsLeastSize) {
    const std::int32_t longest = std::numeric_limits<std::int32_t>::min();
    const auto monitor = StartMonitor(longest);
    ShowForm();
    form_->SetSize(form_->GetMinSize());
    auto* button = Get<wxButton>("btnSendMessage");
    // Laid out at that size: the button inside the window again.
    ASSERT_TRUE(WaitFor([&] { return form_->GetScreenRect().Contains(button->GetScreenRect()); }));
    ClickOn(button);
    auto* result = Get<wxStaticText>("lblResult");
    ASSERT_TRUE(WaitFor([&] { return Text(result) == kResultCaption + std::to_string(longest); })) << Text(result);
    for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
    const wxRect strip(Get<wxPanel>("Panel1")->GetClientSize());
    EXPECT_LE(strip.width, form_->GetClientSize().x);
    for (const char* name : {"lblWindowHandle", "lblResult"}) {
        auto* label = Get<wxStaticText>(name);
        EXPECT_TRUE(strip.Contains(label->GetRect())) << name << " not whole";
        EXPECT_GE(label->GetSize().x, label->GetBestSize().x) << name << " cut";
    }
}

// Where the platform keeps values of a limited length (the profile functions: 32,766
// bytes), a session status list longer than that is not kept beside the record, and the
// window says so; the record is saved all the same.
TEST_F(MainWindowTest, StatusListTooLongToKeepLeavesTheRecordSaved) {
    if (kLongestKeptValue == std::string::npos) GTEST_SKIP() << "the settings file keeps values of any length here";
    ShowForm();
    std::string list;
    for (int i = 0; list.size() <= kLongestKeptValue; ++i) list += std::to_string(i % 10) + ",";
    Form().SetRowText("dwSessionStatus", list);
    int shown = 0;
    wxTEST_DIALOG(form_->Close(), ExpectOkBox("Список в поле «dwSessionStatus» длиннее, чем файл настроек может "
                                              "хранить: запись сохранена, а сам список — нет. После перезапуска в "
                                              "поле будет только значение записи.",
                                              wxICON_WARNING, &shown));
    ASSERT_TRUE(Gone());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Stored(kMessageInfoSection, "dwSessionStatus"), "0");
    EXPECT_EQ(ReadFile("VornSender.ini").find("STATUSLIST=0,1"), std::string::npos) << "kept cut";
}

// A list typed into dwSessionStatus survives a close: after a send and a new start the row
// shows the list again, while the record holds the item of the message sent.
TEST_F(MainWindowSendTest, SessionStatusListTypedSurvivesAClose) {
    const auto monitor = StartMonitor(0);
    ShowForm();
    SelectRow("dwSessionStatus");
    Grid()->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == Grid(); }));
    TypeText("3,4,5");
    PressKey(WXK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return Form().RowText("dwSessionStatus") == "3,4,5"; }));
    ClickOn(Get<wxButton>("btnSendMessage"));
    ASSERT_TRUE(WaitFor([&] { return monitor->Blocks().size() == 1; }));
    EXPECT_EQ(monitor->Blocks().front().at("dwSessionStatus"), "3");
    form_->Close();
    ASSERT_TRUE(Gone());
    EXPECT_EQ(Stored(kMessageInfoSection, "dwSessionStatus"), "3");

    ShowForm();
    EXPECT_EQ(Form().RowText("dwSessionStatus"), "3,4,5");
}

// The list kept beside the record never changes what the record says: after a batch over
// it the record holds its last item, and an open and a close leave the file byte for byte
// as it was, the row showing the list again; vorn-send sends the record's own value.
TEST_F(MainWindowSendTest, KeptListNeverChangesWhatTheRecordSays) {
    WriteFile("VornSender.ini", "[MessageInfo]\ndwSessionStatus=3,4,5\n");
    const auto monitor = StartMonitor(7);
    ShowForm();
    Get<wxSpinCtrl>("sedCount")->SetValue(3);
    int shown = 0;
    wxTEST_DIALOG(RunUntilShown([&] { ClickOn(Get<wxButton>("cxButton1")); }, shown),
                  ExpectBatchEndBox(BatchEndText("Пачка отправлена.", 3, 3, 3, 0, 0), wxICON_INFORMATION, &shown));
    form_->Close();
    ASSERT_TRUE(Gone());
    EXPECT_EQ(Stored(kMessageInfoSection, "dwSessionStatus"), "5");
    const std::string afterBatch = ReadFile("VornSender.ini");

    ShowForm();
    EXPECT_EQ(Form().RowText("dwSessionStatus"), "3,4,5");
    form_->Close();
    ASSERT_TRUE(Gone());
    EXPECT_EQ(ReadFile("VornSender.ini"), afterBatch);

    const ProgramRun run = RunVornSend({});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(WaitFor([&] { return monitor->Blocks().size() == 7; }));
    EXPECT_EQ(monitor->Blocks().back().at("dwSessionStatus"), "5");
}

// A batch keeps the window alive: it shows its progress and each message's outcome as
// it goes, takes no second send and no edit, stops on Escape after the message under
// way, and a close stops it and saves as always.
TEST_F(MainWindowSendTest, BatchShowsItsProgressAndStopsOnEscapeOrClose) {
    WriteFile("VornSender.ini", "[MessageInfo]\ndwSessionStatus=0,1,2,3,4,5,6,7,8,9\n");
    const auto monitor = StartMonitor(7);
    ShowForm();
    auto* result = Get<wxStaticText>("lblResult");
    const auto startBatch = [&](int count) {
        Get<wxSpinCtrl>("sedCount")->SetValue(count);
        ClickOn(Get<wxButton>("cxButton1"));
    };
    const auto batchRuns = [&] { return form_->GetTitle().utf8_string().find(" из 10000") != std::string::npos; };

    startBatch(10000);
    ASSERT_TRUE(WaitFor([&] { return monitor->Blocks().size() >= 4; }));
    EXPECT_TRUE(batchRuns()) << form_->GetTitle().utf8_string();
    EXPECT_TRUE(form_->GetTitle().utf8_string().ends_with(", без ответа 0, без монитора 0 (Esc — остановить)"))
        << form_->GetTitle().utf8_string();
    EXPECT_EQ(Text(result), kResultCaption + "7") << "the outcome is shown as it comes";
    for (const char* name : {"btnSendMessage", "cxButton1", "sedCount"})
        EXPECT_FALSE(Get<wxWindow>(name)->IsEnabled()) << name;
    EXPECT_TRUE(Grid()->GetPropertyByName("dwId")->HasFlag(wxPG_PROP_READONLY)) << "a row can be changed";
    int shown = 0;
    std::string told;
    wxTEST_DIALOG(RunUntilShown([&] { PressKey(WXK_ESCAPE); }, shown),
                  ExpectAnyBatchEndBox(wxICON_WARNING, &shown, &told));
    EXPECT_FALSE(batchRuns()) << "Escape did not stop it";
    for (const char* name : {"btnSendMessage", "cxButton1", "sedCount"})
        EXPECT_TRUE(Get<wxWindow>(name)->IsEnabled()) << name;
    EXPECT_FALSE(Grid()->GetPropertyByName("dwId")->HasFlag(wxPG_PROP_READONLY));
    EXPECT_EQ(form_->GetTitle().utf8_string(), "Vorn Sender");
    // Stopped between two messages, not inside one; the box counts every message sent.
    const std::string countTold = "Отправлено сообщений: ";
    ASSERT_NE(told.find(countTold), std::string::npos) << told;
    const int messages = std::stoi(told.substr(told.find(countTold) + countTold.size()));
    EXPECT_GT(messages, 1);
    EXPECT_LT(messages, 10000);
    EXPECT_TRUE(WaitFor([&] { return monitor->Blocks().size() >= 2u * messages; }));
    const std::size_t sent = monitor->Blocks().size();
    EXPECT_EQ(sent, 2u * messages);
    EXPECT_EQ(told, BatchEndText("Пачка остановлена клавишей Esc.", messages, 10000, messages, 0, 0));

    // A close stops it after the message under way and saves in single mode at its index.
    startBatch(10000);
    ASSERT_TRUE(WaitFor([&] { return monitor->Blocks().size() >= sent + 6; }));
    form_->Close();
    ASSERT_TRUE(Gone());
    const auto blocks = monitor->Blocks();
    EXPECT_LT(blocks.size(), sent + 20000);
    EXPECT_EQ(Stored(kSenderTypeSection, kTypeKey), "0");
    EXPECT_EQ(Stored(kMessageInfoSection, "dwSessionStatus"), blocks.back().at("dwSessionStatus"))
        << "the save at close picks the list item of the last message sent";
}

// A send asks too where another program changed the record and the window's rows were
// edited: taking the file's values sends those.
TEST_F(MainWindowSendTest, SendTakesTheFilesValuesWhereAsked) {
    WriteFile("VornSender.ini", "[MessageInfo]\ndwId=5\nbComPortNumber=1\n");
    const auto monitor = StartMonitor(7);
    ShowForm();
    Form().SetRowText("dwId", "mine");
    const ProgramRun run = RunVornSend({"--save-only", "--set", "bComPortNumber=7"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int asked = 0;
    wxTEST_DIALOG(ClickOn(Get<wxButton>("btnSendMessage"));
                  EXPECT_TRUE(WaitFor([&] { return asked > 0; })), ExpectFileChangeQuestion(wxID_NO, &asked));
    ASSERT_TRUE(WaitFor([&] { return monitor->Blocks().size() == 1; }));
    EXPECT_EQ(monitor->Blocks().front().at("dwId"), "5");
    EXPECT_EQ(monitor->Blocks().front().at("bComPortNumber"), "7");
    EXPECT_EQ(Form().RowText("dwId"), "5");
}

// A character that the record's encoding lacks (on Windows the ANSI code page, here 1251)
// is refused by a send, with the row and the character named, before anything is written
// or notified; it is never saved as "?".
TEST_F(MainWindowSendTest, CharacterTheCodePageLacksIsRefusedNotSavedAsAQuestionMark) {
    if (kCharacterTheRecordLacks.empty()) GTEST_SKIP() << "the record carries every character here";
    const std::vector<std::pair<std::string, std::string>> characters{
        {kCharacterTheRecordLacks, kCodePointTheRecordLacks}, {"😀", "U+1F600"}};
    for (const auto& [character, codePoint] : characters) {
        SCOPED_TRACE(codePoint);
        WriteFile("VornSender.ini", "[MessageInfo]\ndwId=5\n");
        const auto monitor = StartMonitor(7);
        ShowForm();
        SelectRow("dwId", true);
        auto* editor = dynamic_cast<wxTextCtrl*>(Grid()->GetEditorControl());
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(WaitFor([&] { return FocusIsIn(editor); }));
        const wxString pasted = wxString::FromUTF8("a" + character + "b");
        editor->SelectAll();
        editor->WriteText(pasted);  // as a paste puts it there
        PressKey(WXK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return Grid()->GetPropertyByName("dwId")->GetValueAsString() == pasted; }));

        int shown = 0;
        wxTEST_DIALOG(RunUntilShown([&] { ClickOn(Get<wxButton>("btnSendMessage")); }, shown),
                      ExpectErrorBox("В поле «dwId» символ «" + character + "» (" + codePoint +
                                         ") отсутствует в кодовой странице Windows 1251: запись не сохранена, уберите "
                                         "его.",
                                     &shown));
        EXPECT_TRUE(monitor->Blocks().empty());
        EXPECT_EQ(ReadFile("VornSender.ini"), "[MessageInfo]\ndwId=5\n");
        EXPECT_EQ(Text(Get<wxStaticText>("lblResult")), kResultCaption);
        form_->Destroy();  // its save at close would be refused the same way
        ASSERT_TRUE(Gone());
    }
}

// A save the store refuses: a read-only file, or (where the platform's store has a limit)
// a Txt too long to keep whole. Either shows the error, notifies no one and leaves the
// file as it was.
TEST_F(MainWindowSendTest, RefusedSaveShowsTheErrorAndSendsNothing) {
    struct Cause {
        const char* name;
        std::function<void()> make;
        const char* why;  // as the error box says it
    };
    const std::vector<Cause> causes{
        {"read-only file", [] { std::filesystem::permissions("VornSender.ini", std::filesystem::perms::owner_read); },
         "файл только для чтения"},
        {"Txt too long to keep", [&] { Form().SetRowText("Txt", std::string(test::kLongestKeptValue + 1, 'x')); },
         "значение длиннее, чем файл настроек может хранить"},
    };
    for (const Cause& cause : causes) {
        SCOPED_TRACE(cause.name);
        if (test::kLongestKeptValue == std::string::npos && cause.name == causes[1].name) continue;
        WriteFile("VornSender.ini", "[MessageInfo]\ndwId=5\n");
        const auto monitor = StartMonitor(7);
        ShowForm();
        cause.make();
        Get<wxSpinCtrl>("sedCount")->SetValue(2);

        // A batch says it in its end box, with what it sent: nothing.
        int shown = 0;
        wxTEST_DIALOG(RunUntilShown([&] { ClickOn(Get<wxButton>("cxButton1")); }, shown),
                      ExpectBatchEndBox(
                          BatchEndText("Пачка остановлена ошибкой: " + RefusedWriteBoxText(cause.why), 0, 2, 0, 0, 0),
                          wxICON_ERROR, &shown));
        int shownForSingle = 0;
        wxTEST_DIALOG(RunUntilShown([&] { ChooseFromMenu(0, 0); }, shownForSingle),
                      ExpectErrorBox(RefusedWriteBoxText(cause.why), &shownForSingle));
        EXPECT_TRUE(monitor->Blocks().empty());
        EXPECT_EQ(Text(Get<wxStaticText>("lblWindowHandle")), kHandleCaption);
        EXPECT_EQ(Text(Get<wxStaticText>("lblResult")), kResultCaption);
        EXPECT_TRUE(form_ && form_->IsShown());
        EXPECT_EQ(ReadFile("VornSender.ini"), "[MessageInfo]\ndwId=5\n");
        form_->Destroy();  // no save at close: it would be refused again
        ASSERT_TRUE(Gone());
        std::error_code ignored;
        std::filesystem::permissions("VornSender.ini", std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
    }
}

// A close never undoes another program's change to the record (here vorn-send's, as a
// script's): with no edits of its own the window takes the file's values and writes
// nothing new; with edits it asks whose values the file is to hold, or to stay open.
TEST_F(MainWindowTest, CloseNeverUndoesAnotherWritersChange) {
    const std::string start = "[MessageInfo]\ndwId=5\nbComPortNumber=1\n";
    const auto anotherWriter = [] {
        const ProgramRun run = RunVornSend({"--save-only", "--set", "bComPortNumber=7"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
    };
    WriteFile("VornSender.ini", start);
    ShowForm();
    anotherWriter();
    form_->Close();  // asks nothing: an unexpected question fails the test
    ASSERT_TRUE(Gone());
    EXPECT_EQ(Stored(kMessageInfoSection, "bComPortNumber"), "7");

    struct Case {
        int answer;
        const char* dwId;
        const char* comPort;
    };
    for (const Case& c : {Case{wxID_CANCEL, "5", "7"}, Case{wxID_NO, "5", "7"}, Case{wxID_YES, "mine", "1"}}) {
        SCOPED_TRACE(c.answer);
        WriteFile("VornSender.ini", start);
        ShowForm();
        Form().SetRowText("dwId", "mine");
        anotherWriter();
        int asked = 0;
        wxTEST_DIALOG(form_->Close(), ExpectFileChangeQuestion(c.answer, &asked));
        EXPECT_EQ(asked, 1);
        if (c.answer == wxID_CANCEL) {
            ASSERT_TRUE(form_ && form_->IsShown()) << "closed all the same";
            EXPECT_EQ(Form().RowText("dwId"), "mine");
            EXPECT_EQ(Stored(kMessageInfoSection, "dwId"), "5");
            form_->Destroy();  // no save
        }
        ASSERT_TRUE(Gone());
        EXPECT_EQ(Stored(kMessageInfoSection, "dwId"), c.dwId);
        EXPECT_EQ(Stored(kMessageInfoSection, "bComPortNumber"), c.comPort);
    }
}

TEST_F(MainWindowTest, FailedSaveAtCloseAsksBeforeDroppingTheEdits) {
    for (const int answer : {wxID_NO, wxID_YES}) {
        SCOPED_TRACE(answer == wxID_NO ? "keep the window open" : "close anyway");
        WriteFile("VornSender.ini", "[MessageInfo]\ndwId=5\n");
        std::filesystem::permissions("VornSender.ini", std::filesystem::perms::owner_read);
        ShowForm();
        Form().SetRowText("dwId", "edited");
        int shown = 0;
        wxTEST_DIALOG(form_->Close(), ExpectErrorBox(RefusedWriteBoxText(), &shown), ExpectCloseQuestion(answer));
        if (answer == wxID_YES) {
            EXPECT_TRUE(Gone());
            EXPECT_EQ(Stored(kMessageInfoSection, "dwId"), "5");
            continue;
        }
        ASSERT_TRUE(form_ && form_->IsShown());
        EXPECT_EQ(Form().RowText("dwId"), "edited");
        // Once the file can be written again, the close saves the edits.
        std::filesystem::permissions("VornSender.ini", std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        form_->Close();
        ASSERT_TRUE(Gone());
        EXPECT_EQ(Stored(kMessageInfoSection, "dwId"), "edited");
    }
}

// A close in the middle of a batch whose save is refused, answered "keep the window open":
// the batch the close stopped stays stopped, and its end box says so.
TEST_F(MainWindowSendTest, RefusedSaveAtACloseKeptOpenLeavesNoBatchRunning) {
    WriteFile("VornSender.ini", "[MessageInfo]\ndwId=5\n");
    const auto monitor = StartMonitor(7);
    ShowForm();
    Get<wxSpinCtrl>("sedCount")->SetValue(10000);
    ClickOn(Get<wxButton>("cxButton1"));
    ASSERT_TRUE(WaitFor([&] { return monitor->Blocks().size() >= 4; }));
    // Between two of the batch's events: its saves until now went through, the close's is refused.
    std::filesystem::permissions("VornSender.ini", std::filesystem::perms::owner_read);
    int shown = 0;
    std::string told;
    wxTEST_DIALOG(form_->Close(), ExpectErrorBox(RefusedWriteBoxText(), &shown), ExpectCloseQuestion(wxID_NO),
                  ExpectAnyBatchEndBox(wxICON_WARNING, &shown, &told));
    ASSERT_TRUE(form_ && form_->IsShown());
    EXPECT_TRUE(told.starts_with("Пачка остановлена закрытием окна.")) << told;
    EXPECT_EQ(form_->GetTitle().utf8_string(), "Vorn Sender");
    for (const char* name : {"btnSendMessage", "cxButton1", "sedCount"})
        EXPECT_TRUE(Get<wxWindow>(name)->IsEnabled()) << name;
    EXPECT_FALSE(Grid()->GetPropertyByName("dwId")->HasFlag(wxPG_PROP_READONLY));
    // Whatever the monitor still had to print of the last message, nothing follows it.
    const std::string countTold = "Отправлено сообщений: ";
    ASSERT_NE(told.find(countTold), std::string::npos) << told;
    const std::size_t messages = std::stoul(told.substr(told.find(countTold) + countTold.size()));
    ASSERT_TRUE(WaitFor([&] { return monitor->Blocks().size() >= 2 * messages; }));
    for (int i = 0; i < 50; ++i) wxTheApp->Yield(true), wxMilliSleep(5);
    EXPECT_EQ(monitor->Blocks().size(), 2 * messages) << "the batch went on";
    std::filesystem::permissions("VornSender.ini", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    form_->Close();
    ASSERT_TRUE(Gone());
}

TEST_F(MainWindowSendTest, TextStillInAnEditorIsSentAndSaved) {
    const auto monitor = StartMonitor(0);
    ShowForm();
    const auto typeInto = [&](const char* key, const char* text) {
        SelectRow(key, true);
        auto* editor = dynamic_cast<wxTextCtrl*>(Grid()->GetEditorControl());
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(WaitFor([&] { return FocusIsIn(editor); }));
        PressKey('A', wxMOD_CONTROL);
        TypeText(text);
        ASSERT_TRUE(WaitFor([&] { return editor->GetValue() == text; }));
    };

    typeInto("dwId", "77");
    ChooseFromMenu(0, 0);
    ASSERT_TRUE(WaitFor([&] { return monitor->Blocks().size() == 1; }));
    EXPECT_EQ(monitor->Blocks().front().at("dwId"), "77");

    typeInto("Txt", "one\\ntwo");  // typed in the cell: \n stands for a line break
    typeInto("wDataRealSize", "55");
    form_->Close();
    ASSERT_TRUE(Gone());
    EXPECT_EQ(Stored(kMessageInfoSection, "wDataRealSize"), "55");
    EXPECT_EQ(Stored(kMessageInfoSection, "Txt"), "one\ntwo");
}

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
    wxTEST_DIALOG(clickRowButton("Txt", lines), ExpectMemoDialog("line 1\nline 2 \\n"));
    const std::string cellBreak = std::string(kDialogLineBreak) == "\r\n" ? "\\r\\n" : "\\n";
    EXPECT_EQ(Grid()->GetPropertyByName("Txt")->GetValueAsString().utf8_string(),
              "line 1" + cellBreak + "line 2 \\\\n");

    form_->Close();
    ASSERT_TRUE(Gone());
    EXPECT_EQ(Stored(kMessageInfoSection, "stLocalStart"), kPickedLeapDay + timeOfDay);
    EXPECT_EQ(Stored(kMessageInfoSection, "Txt"), lines);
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
    wxTEST_DIALOG(pressOnRow("Txt", WXK_RETURN, wxMOD_NONE, "a" + breakHere + "b"), ExpectMemoDialog("a\nb"));
    wxTEST_DIALOG(pressOnRow("Txt", WXK_F2, wxMOD_NONE, "c"), ExpectMemoDialog("c"));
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
                      ExpectMemoDialog(step.value));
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
                          for (int i = 0; i < 20; ++i) wxTheApp->Yield(true), ExpectMemoDialog(std::nullopt));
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
                      ExpectMemoDialog("from the dialog"));
        for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
        const wxTextCtrl* editor = Grid()->GetEditorTextCtrl();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->GetValue().utf8_string(), c.shown);
    }
}

TEST_F(MainWindowTest, F4OpensTheRowsDialogAndAltF4StaysTheClose) {
    ShowForm();
    SelectRow("dwId");
    Grid()->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == Grid(); }));
    wxTEST_DIALOG(PressKey(WXK_F4); EXPECT_TRUE(WaitFor([&] { return Form().RowText("dwId") == "by F4"; })),
                                    ExpectMemoDialog("by F4", "2"));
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

// The divider stays where the user dragged it, and the window never gets so small that
// the strip loses a control.
TEST_F(MainWindowTest, DividerAndStripSurviveResizing) {
    ShowForm();
    // Moved as a drag moves it, with the grid's end-of-drag event (Wine's simulated mouse
    // does not drag the divider).
    const int divider = Grid()->GetSplitterPosition();
    Grid()->SetSplitterPosition(divider - 300);
    wxPropertyGridEvent dragEnd(wxEVT_PG_COL_END_DRAG, Grid()->GetId());
    dragEnd.SetPropertyGrid(Grid());
    dragEnd.SetEventObject(Grid());
    Grid()->GetEventHandler()->ProcessEvent(dragEnd);

    for (const wxSize size : {wxSize(1200, 700), wxSize(129, 25), wxSize(1012, 557)}) {
        SCOPED_TRACE(size.x);
        form_->SetSize(size);
        for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
        EXPECT_EQ(Grid()->GetSplitterPosition(), divider - 300);
        const wxRect strip(Get<wxPanel>("Panel1")->GetClientSize());
        for (const char* name : {"btnSendMessage", "cxButton1", "Label1", "sedCount", "lblWindowHandle", "lblResult"}) {
            EXPECT_TRUE(strip.Contains(Get<wxWindow>(name)->GetRect())) << name << " not whole";
        }
    }
}

// A maximise and a restore leave the grid as a fresh start shows it: no scroll bar across.
TEST_F(MainWindowTest, MaximiseAndRestoreLeaveNoScrollBarAcross) {
    if (!HasWindowManager()) GTEST_SKIP() << "no window manager to maximise the window";
    ShowForm();
    const wxSize fresh = form_->GetSize();
    for (const bool maximised : {true, false}) {
        form_->Maximize(maximised);
        ASSERT_TRUE(
            WaitFor([&] { return form_->IsMaximized() == maximised && (maximised || form_->GetSize() == fresh); }));
        for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
    }
    EXPECT_LE(Grid()->GetVirtualSize().x, Grid()->GetClientSize().x);
}

// A drag of the frame's corner far up and left stops at the window's least size, on the
// screen as in the toolkit: Wine gives an X window manager no least size, and the screen
// showed the window smaller than the least, cut, while the toolkit kept the least.
TEST_F(MainWindowTest, DragOfTheFrameStopsAtTheLeastSizeOnTheScreenToo) {
    ShowForm();
    const std::optional<wxPoint> corner = FrameCorner(*form_);
    if (!corner) GTEST_SKIP() << "no window manager frames the window";
    const wxSize shownBefore = BoxOnScreen(*form_).GetSize();
    const wxSize before = form_->GetSize();
    DragOnScreen(*corner, *corner - wxSize(before.x - 120, before.y - 80));
    // At least across: a window manager may stop the drag short of the least height (at
    // another window's edge, say).
    ASSERT_TRUE(WaitFor([&] { return form_->GetSize().x == form_->GetMinSize().x; }))
        << "the drag left the window at " << form_->GetSize().x << " x " << form_->GetSize().y << ", its least is "
        << form_->GetMinSize().x << " x " << form_->GetMinSize().y;
    const wxSize toolkitChange = form_->GetSize() - before;
    wxSize screenChange;
    EXPECT_TRUE(WaitFor([&] {
        screenChange = BoxOnScreen(*form_).GetSize() - shownBefore;
        return screenChange == toolkitChange;
    })) << "the drag changed the window's size on the screen by "
        << screenChange.x << " x " << screenChange.y << ", in the toolkit by " << toolkitChange.x << " x "
        << toolkitChange.y;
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
                  for (int i = 0; i < 20; ++i) wxTheApp->Yield(true), ExpectMemoDialog("edited", "a␀b"));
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
                                   ExpectMemoDialog(edited, shown));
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

// The record is loaded when the window is first shown, not at every show: a hide and a
// show, or a restore, keep what was typed.
TEST_F(MainWindowTest, RecordIsLoadedOnceNotAtEveryShow) {
    WriteFile("VornSender.ini", "[MessageInfo]\ndwId=from the file\n");
    ShowForm();
    SelectRow("dwId");
    Grid()->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == Grid(); }));
    TypeText("77");
    PressKey(WXK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return Form().RowText("dwId") == "77"; }));
    form_->Hide();
    ASSERT_TRUE(WaitFor([&] { return !form_->IsShown(); }));
    form_->Show();
    for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
    EXPECT_EQ(Form().RowText("dwId"), "77");
}

// The end of the desktop session (a logout, a service manager's stop) saves the edits as
// a close does. Where no one is left to ask (Linux, a signal), a refused save is told on
// standard error, the file stays as it was and the program ends with a non-zero code.
TEST_F(MainWindowTest, EndOfTheSessionSavesTheEdits) {
    WriteFile("VornSender.ini", "[MessageInfo]\ndwId=5\n");
    ShowForm();
    SelectRow("dwId");
    Grid()->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == Grid(); }));
    TypeText("edited");
    ASSERT_TRUE(
        WaitFor([&] { return Grid()->GetEditorTextCtrl() && Grid()->GetEditorTextCtrl()->GetValue() == "edited"; }));
    EndTheSession(*form_);  // the edit still open in its editor
    ASSERT_TRUE(Gone());
    EXPECT_EQ(Stored(kMessageInfoSection, "dwId"), "edited");
    auto* app = dynamic_cast<ui::TVornSenderApp*>(wxTheApp);
    ASSERT_NE(app, nullptr);
    EXPECT_FALSE(app->EditsLostAtSessionEnd());
    if (!kSessionEndAsksNoOne) return;

    // A dialog still open is cancelled first; the refused save goes to standard error.
    std::filesystem::permissions("VornSender.ini", std::filesystem::perms::owner_read);
    const std::string before = ReadFile("VornSender.ini");
    ShowForm();
    Form().SetRowText("dwId", "lost");
    SelectRow("Txt");
    Grid()->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == Grid(); }));
    testing::internal::CaptureStderr();
    bool dialogShown = false;
    bool gone = false;
    {
        RealDialogs dialogs([&](wxDialog* dialog) {
            dialogShown = dynamic_cast<ui::MemoDialog*>(dialog) != nullptr;
            dialog->CallAfter([] { EndTheSession(*wxTheApp->GetTopWindow()); });
        });
        PressKey(WXK_RETURN);  // opens the Txt dialog, and the session ends while it is open
        gone = Gone();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(gone);
    EXPECT_TRUE(dialogShown) << "the dialog never opened";
    EXPECT_NE(said.find(kRefusedWriteMessage), std::string::npos) << said;
    EXPECT_EQ(ReadFile("VornSender.ini"), before);
    EXPECT_TRUE(app->EditsLostAtSessionEnd());

    // What was typed in the dialog that edits a value whole is kept, as an open editor's text is.
    std::filesystem::permissions("VornSender.ini", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    ShowForm();
    SelectRow("Txt");
    Grid()->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == Grid(); }));
    {
        RealDialogs dialogs([&](wxDialog* dialog) {
            auto* memo = dynamic_cast<ui::MemoDialog*>(dialog);
            if (!memo) return;
            memo->CallAfter([memo] {
                memo->TakeTypedText("typed before the end");
                EndTheSession(*wxTheApp->GetTopWindow());
            });
        });
        PressKey(WXK_RETURN);
        gone = Gone();
    }
    ASSERT_TRUE(gone);
    EXPECT_EQ(Stored(kMessageInfoSection, "Txt"), "typed before the end");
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

// vorn-send goes through the same load and save: for the same rows, in single mode at
// close and through a batch, it writes the same bytes as the window. Without a monitor,
// so that nothing but the two saves differs.
TEST_F(MainWindowTest, WindowAndVornSendSaveTheSameFileForTheSameRows) {
    const std::string start =
        "; kept by hand\r\n[MULTISEND]\r\nINFILELIST=first, \"second, with a comma\"\r\n\r\n[MessageInfo]\r\n"
        "stLocalStart=2024-02-29 10:00:00\r\nstLocalStop=2024-02-29 10:05:00\r\nbChannelType=2\r\n";
    // The command line is text; the window's rows hold the record's bytes.
    const test::RecordTextCase& cyrillic = test::kRecordTextCases.at(0);
    const std::vector<std::pair<std::string, std::string>> rows{
        {"dwId", cyrillic.text},          {"dwSessionStatus", "5 6"}, {"Txt", "line one\r\nline two\n"},
        {"wIssuerId", "  padded  "},      {"wTerminalId", "a=b;c"},   {"dwTranzCounter", "\"quoted\""},
        {"wSessionStatusTextOffset", ""},
    };
    std::vector<std::string> sets;
    for (const auto& [key, value] : rows) sets.insert(sets.end(), {"--set", key + "=" + value});

    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "batch of 2" : "save at close");
        const std::filesystem::path window = batch ? "window-batch" : "window-close";
        const std::filesystem::path script = batch ? "script-batch" : "script-close";
        for (const auto& folder : {window, script}) {
            std::filesystem::create_directory(folder);
            WriteFile(folder / "VornSender.ini", start);
        }

        std::filesystem::current_path(window);
        ShowForm();
        for (const auto& [key, value] : rows) Form().SetRowText(key, value == cyrillic.text ? cyrillic.bytes : value);
        std::string windowBytes;
        if (batch) {
            Get<wxSpinCtrl>("sedCount")->SetValue(2);
            int told = 0;
            wxTEST_DIALOG(RunUntilShown([&] { ClickOn(Get<wxButton>("cxButton1")); }, told),
                          ExpectBatchEndBox(BatchEndText("Пачка отправлена.", 2, 2, 0, 0, 2), wxICON_WARNING, &told));
            EXPECT_EQ(Text(Get<wxStaticText>("lblResult")), kResultCaption + "0");
            windowBytes = ReadFile("VornSender.ini");
        }
        form_->Close();
        ASSERT_TRUE(Gone());
        if (!batch) windowBytes = ReadFile("VornSender.ini");
        std::filesystem::current_path("..");

        std::vector<std::string> args{"-C", script.string()};
        args.insert(args.end(), sets.begin(), sets.end());
        if (batch)
            args.insert(args.end(), {"--count", "2"});
        else
            args.push_back("--save-only");
        const ProgramRun run = RunVornSend(args);
        EXPECT_EQ(run.exitCode, batch ? 1 : 0) << run.err;  // 1: no monitor
        EXPECT_EQ(ReadFile(script / "VornSender.ini"), windowBytes);
        EXPECT_NE(windowBytes.find(batch ? "dwSessionStatus=6" : "dwSessionStatus=5"), std::string::npos)
            << windowBytes;
    }
}

// A value typed into the grid reaches the file in the record's encoding (on Windows the
// ANSI code page, here 1251) and comes back into the grid unchanged.
TEST_F(MainWindowTest, CyrillicValueReachesTheFileInTheRecordsEncodingAndComesBack) {
    const wxString typed = wxString::FromUTF8("Привет");
    ShowForm();
    SelectRow("dwId", true);
    auto* editor = dynamic_cast<wxTextCtrl*>(Grid()->GetEditorControl());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(WaitFor([&] { return FocusIsIn(editor); }));
    // Written into the editor as typing would: the test screen's keyboard has no Cyrillic keys.
    editor->SelectAll();
    editor->WriteText(typed);
    PressKey(WXK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return Grid()->GetPropertyByName("dwId")->GetValueAsString() == typed; }));
    form_->Close();
    ASSERT_TRUE(Gone());
    EXPECT_NE(ReadFile("VornSender.ini").find(InNewFileLineEnds("\ndwId=" + kCyrillicValueBytes + "\n")),
              std::string::npos);

    ShowForm();
    EXPECT_EQ(Grid()->GetPropertyByName("dwId")->GetValueAsString(), typed);
    EXPECT_EQ(Form().RowText("dwId"), kCyrillicValueBytes);
}

}  // namespace
}  // namespace vorn::test
