// The window and the settings file: loaded once at the first show, saved at a close and at
// the session's end, another writer's change never undone, a refused save never silent.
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
            dialogShown = dynamic_cast<ui::WholeValueDialog*>(dialog) != nullptr;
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
            auto* memo = dynamic_cast<ui::WholeValueDialog*>(dialog);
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
