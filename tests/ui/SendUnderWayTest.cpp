// The window while a send is under way: a monitor that is slow, never answers or dies
// never freezes it, Escape and a close end the wait, a message that got no answer is shown
// as such, a batch ends with one box that counts every message, and nothing typed, clicked
// or pasted meanwhile changes a row or a message.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/propgrid/propgrid.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <functional>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "SettingsKeys.h"
#include "StoreExpectations.h"

namespace vorn::test {
namespace {

// Far longer than any test waits: the monitor never answers while a test looks.
const std::vector<std::string> kHungMonitor{"--delay", "600000"};

const std::string kWaitingTitle = "Vorn Sender — ждёт ответа монитора (Esc — не ждать)";

class SendUnderWayTest : public MainWindowSendTest {
protected:
    std::string Title() { return form_->GetTitle().utf8_string(); }
    bool Waiting() { return Title().ends_with("ждёт ответа монитора (Esc — не ждать)"); }
    void ExpectSendControlsEnabled(bool enabled) {
        for (const char* name : {"btnSendMessage", "cxButton1", "sedCount"})
            EXPECT_EQ(Get<wxWindow>(name)->IsEnabled(), enabled) << name;
    }
    std::string Result() { return Text(Get<wxStaticText>("lblResult")); }
    std::string Handle() { return Text(Get<wxStaticText>("lblWindowHandle")); }
    void StartBatch(int count) {
        Get<wxSpinCtrl>("sedCount")->SetValue(count);
        ClickOn(Get<wxButton>("cxButton1"));
    }
};

// A single send to a monitor that never answers: the window repaints and takes its keys,
// says that it waits, and Escape gives the wait up; a close during the next wait ends it
// too and saves as always.
TEST_F(SendUnderWayTest, HungMonitorLeavesTheWindowItsEventsAndEscapeOrACloseEndTheWait) {
    WriteFile("VornSender.ini", "[MessageInfo]\ndwId=5\n");
    const auto monitor = test::StartMonitor(kHungMonitor);
    ShowForm();
    ClickOn(Get<wxButton>("btnSendMessage"));
    ASSERT_TRUE(WaitFor([&] { return Title() == kWaitingTitle; })) << Title();
    EXPECT_EQ(Handle(), kHandleCaption + std::to_string(monitor->Handle())) << "the monitor found is shown";
    EXPECT_EQ(Result(), kResultCaption) << "no answer yet";
    ExpectSendControlsEnabled(false);

    painted_ = false;
    Grid()->Refresh();
    EXPECT_TRUE(WaitFor([&] { return painted_; })) << "no repaint while waiting";
    SelectRow("dwMsgCounter");
    Grid()->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == Grid(); }));
    PressKey(WXK_DOWN);
    EXPECT_TRUE(WaitFor([&] { return Grid()->GetSelection()->GetName() == "dwId"; })) << "no key while waiting";

    PressKey(WXK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return Result() == kResultCaption + "нет ответа"; })) << Result();
    EXPECT_EQ(Title(), "Vorn Sender");
    ExpectSendControlsEnabled(true);

    ClickOn(Get<wxButton>("btnSendMessage"));
    ASSERT_TRUE(WaitFor([&] { return Waiting(); })) << Title();
    Form().SetRowText("dwId", "edited while waiting");
    form_->Close();
    ASSERT_TRUE(Gone());
    EXPECT_EQ(Stored(kSenderTypeSection, kTypeKey), "0");
    EXPECT_EQ(Stored(kMessageInfoSection, "dwId"), "edited while waiting");
    EXPECT_TRUE(monitor->Blocks().empty()) << "the monitor answered";
}

// The end of the session (SIGTERM on Linux, the system's end on Windows) during a wait
// saves, as at any close.
TEST_F(SendUnderWayTest, SessionEndDuringAWaitSaves) {
    const auto monitor = test::StartMonitor(kHungMonitor);
    ShowForm();
    ClickOn(Get<wxButton>("btnSendMessage"));
    ASSERT_TRUE(WaitFor([&] { return Waiting(); })) << Title();
    Form().SetRowText("dwId", "edited");
    EndTheSession(*form_);
    ASSERT_TRUE(Gone());
    EXPECT_EQ(Stored(kMessageInfoSection, "dwId"), "edited");
}

// In a batch the first message the monitor does not answer ends it: a monitor killed in
// the middle of a call is told as such, never as an answer of 0, and so is a wait given up
// by Escape; one box says why and counts every message sent, the one in flight too.
TEST_F(SendUnderWayTest, BatchEndsAtAMessageNotAnsweredAndCountsIt) {
    ShowForm();
    struct Case {
        const char* name;
        std::function<void(MonitorProcess&)> end;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"monitor killed", [](MonitorProcess& monitor) { monitor.Kill(); },
         "Пачка остановлена: монитор не ответил на сообщение 1."},
        {"Escape", [](MonitorProcess&) { PressKey(WXK_ESCAPE); }, "Пачка остановлена клавишей Esc."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto monitor = test::StartMonitor(kHungMonitor);
        const MonitorHandle found = monitor->Handle();
        int shown = 0;
        const auto run = [&] {
            StartBatch(300);
            ASSERT_TRUE(WaitFor([&] { return Waiting(); })) << Title();
            EXPECT_TRUE(
                Title().starts_with("Vorn Sender — сообщение 1 из 300: с ответом 0, без ответа 0, без "
                                    "монитора 0; "))
                << Title();
            c.end(*monitor);
        };
        wxTEST_DIALOG(RunUntilShown(run, shown),
                      ExpectBatchEndBox(BatchEndText(c.reason, 1, 300, 0, 1, 0), wxICON_WARNING, &shown));
        EXPECT_EQ(Result(), kResultCaption + "нет ответа");
        EXPECT_EQ(Handle(), kHandleCaption + std::to_string(found));
        EXPECT_EQ(Title(), "Vorn Sender");
        ExpectSendControlsEnabled(true);
    }
}

// While a batch runs no way of editing a row changes it or any message: the editors are
// read-only and the rows' dialogs do not open (one that did would fail the test).
TEST_F(SendUnderWayTest, RowsCannotBeEditedWhileABatchRuns) {
    WriteFile("VornSender.ini", "[MessageInfo]\ndwMsgCounter=41\nTxt=t\n");
    const auto monitor = test::StartMonitor({"--delay", "50"});  // a batch that runs while the test edits
    ShowForm();
    const auto clickCaption = [&](const char* key) {
        wxPGProperty* row = Grid()->GetPropertyByName(key);
        Grid()->EnsureVisible(row);
        ClickOn(Grid(), Grid()->CalcScrolledPosition(Grid()->GetPropertyRect(row, row).GetTopLeft()) +
                            wxSize(40, Grid()->GetRowHeight() / 2));
        ASSERT_TRUE(WaitFor([&] { return Grid()->GetSelection() == row && wxWindow::FindFocus() == Grid(); }));
    };
    const auto clickValue = [&](const char* key) {
        wxPGProperty* row = Grid()->GetPropertyByName(key);
        ClickOn(Grid(), Grid()->CalcScrolledPosition(Grid()->GetPropertyRect(row, row).GetTopLeft()) +
                            wxSize(Grid()->GetSplitterPosition() + 20, Grid()->GetRowHeight() / 2));
        ASSERT_TRUE(WaitFor([&] { return Grid()->GetSelection() == row; }));
    };
    struct Way {
        const char* name;
        std::function<void()> edit;
    };
    const std::vector<Way> ways{
        {"click on the value, 9, Enter",
         [&] {
             clickValue("dwMsgCounter");
             TypeText("9");
             PressKey(WXK_RETURN);
         }},
        {"Enter, 9, Enter",
         [&] {
             clickCaption("dwMsgCounter");
             PressKey(WXK_RETURN);
             TypeText("9");
             PressKey(WXK_RETURN);
         }},
        {"F2, 9, Enter",
         [&] {
             clickCaption("dwMsgCounter");
             PressKey(WXK_F2);
             TypeText("9");
             PressKey(WXK_RETURN);
         }},
        {"a typed character",
         [&] {
             clickCaption("dwMsgCounter");
             TypeText("9");
             PressKey(WXK_RETURN);
         }},
        {"paste",
         [&] {
             if (wxTheClipboard->Open()) {
                 wxTheClipboard->SetData(new wxTextDataObject("9"));
                 wxTheClipboard->Close();
             }
             clickValue("dwMsgCounter");
             PressKey('V', wxMOD_CONTROL);
             PressKey(WXK_RETURN);
         }},
        {"F4",
         [&] {
             clickCaption("dwMsgCounter");
             PressKey(WXK_F4);
         }},
        {"the row's button",
         [&] {
             clickValue("dwMsgCounter");
             if (wxWindow* button = Grid()->GetEditorControlSecondary()) ClickOn(button);
         }},
        {"Enter on the text block",
         [&] {
             clickCaption("Txt");
             PressKey(WXK_RETURN);
         }},
        {"Alt+Down on a date",
         [&] {
             clickCaption("stLocalStart");
             PressKey(WXK_DOWN, wxMOD_ALT);
         }},
    };
    StartBatch(10000);
    ASSERT_TRUE(WaitFor([&] { return monitor->Blocks().size() >= 2; }));
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.edit();
        for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
        EXPECT_EQ(Form().RowText("dwMsgCounter"), "41");
        EXPECT_EQ(Form().RowText("Txt"), "t");
        EXPECT_TRUE(Title().ends_with("(Esc — остановить)")) << "the batch ended: " << Title();
    }
    const std::size_t seenWhileEditing = monitor->Blocks().size();
    int shown = 0;
    std::string told;
    wxTEST_DIALOG(RunUntilShown([&] { PressKey(WXK_ESCAPE); }, shown),
                  ExpectAnyBatchEndBox(wxICON_WARNING, &shown, &told));
    EXPECT_TRUE(told.starts_with("Пачка остановлена клавишей Esc.")) << told;
    const auto blocks = monitor->Blocks();
    ASSERT_GE(blocks.size(), seenWhileEditing);
    for (const auto& block : blocks) {
        EXPECT_EQ(block.at("dwMsgCounter"), "41");
        EXPECT_EQ(block.at("Txt"), "t");
    }
    EXPECT_EQ(Stored(kMessageInfoSection, "dwMsgCounter"), "41");
}

// A count that is no whole number of 32 bits counts as 0 and sends nothing, however the
// toolkit would read it; the box then shows the 0 it counts as.
TEST_F(SendUnderWayTest, CountThatIsNoWholeNumberOf32BitsSendsNothing) {
    const auto monitor = test::StartMonitor(kHungMonitor);
    ShowForm();
    struct Case {
        const char* typed;
        const char* shownAfter;
    };
    for (const Case& c : {Case{"5000000000", "0"}, Case{"2147483648", "0"}, Case{"-2147483649", "0"}, Case{"-3", "-3"},
                          Case{"0", "0"}}) {
        SCOPED_TRACE(c.typed);
        TypeCount(c.typed);
        ClickOn(Get<wxButton>("cxButton1"));
        for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
        EXPECT_EQ(Title(), "Vorn Sender") << "a batch started";
        EXPECT_EQ(Get<wxSpinCtrl>("sedCount")->GetTextValue().utf8_string(), c.shownAfter);
    }
    EXPECT_EQ(Handle(), kHandleCaption) << "something was sent";
    EXPECT_FALSE(std::filesystem::exists("VornSender.ini")) << "something was saved";
}

}  // namespace
}  // namespace vorn::test
