// Sending from the window to the stand-in monitor: once and as a batch, the kept list, a
// refused save, a character the record's encoding lacks.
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

}  // namespace
}  // namespace vorn::test
