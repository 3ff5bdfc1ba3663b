#pragma once
// What the window's tests share: the real form shown on the screen, its components by name,
// the settings file in a folder of its own, and the stand-in monitor for those that send.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>
#include <wx/spinctrl.h>
#include <wx/weakref.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "MonitorStart.h"
#include "TempFolder.h"
#include "TestPlatform.h"
#include "UiTestPlatform.h"
#include "UiTestSupport.h"
#include "ufrmVornSender.h"

namespace vorn::test {

inline const std::string kHandleCaption = "Handle окна:";
inline const std::string kResultCaption = "Выполнение SendMessage: ";

inline std::string Text(const wxWindow* control) { return control->GetLabel().utf8_string(); }

// The error box's text when the settings file cannot be written, naming it as this platform does.
inline std::string RefusedWriteBoxText(const std::string& reason = "файл только для чтения") {
    return std::string(kRefusedWriteMessage) + ".\nПричина: " + reason +
           ". Файл: " + (std::filesystem::current_path() / "VornSender.ini").string();
}

// Skipped where there is no display, unless VORN_REQUIRE_DISPLAY=1 says one was started for them.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (wxTheApp) return;
        if (Required("VORN_REQUIRE_DISPLAY")) FAIL() << "VORN_REQUIRE_DISPLAY=1 but there is no display";
        GTEST_SKIP() << "no display";
    }
    ~MainWindowTest() override {
        if (form_) form_->Destroy();
        if (wxTheApp) WaitFor([&] { return !form_; });
    }

    static bool Required(const char* variable) {
        const char* value = std::getenv(variable);
        return value && std::string(value) == "1";
    }

    // The stand-in monitor, owning the name on the session bus, answering `result`.
    static std::unique_ptr<MonitorProcess> StartMonitor(std::int32_t result) {
        return test::StartMonitor({"--result", std::to_string(result)});
    }

    void ShowForm() {
        painted_ = false;
        auto* form = new ui::TfrmVornSender();
        form_ = form;
        Component<wxPropertyGrid>(form, "Inspector")->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            painted_ = true;
            event.Skip();
        });
        const wxSize asked = form->GetSize();
        const wxSize frameBeforeShown = form->GetSize() - form->GetClientSize();
        form->Show();
        ASSERT_TRUE(WaitFor([&] { return painted_; }));
        // A window manager that frames the window only once shown (X's) makes it grow by the
        // frame, and the window then gives the frame back out of its size; the grid is
        // painted again once that size has reached it.
        if (HasWindowManager()) {
            const auto frame = [&] { return form->GetSize() - form->GetClientSize(); };
            ASSERT_TRUE(WaitFor([&] { return frame().x > 0 && form->GetSize() == asked; }));
            if (frame() != frameBeforeShown) {
                painted_ = false;
                ASSERT_TRUE(WaitFor([&] { return painted_; }));
            }
        }
        PointAt(form, wxPoint(400, 150));  // with no window manager the keyboard follows the pointer
    }

    ui::TfrmVornSender& Form() { return dynamic_cast<ui::TfrmVornSender&>(*form_); }
    template <typename Control>
    Control* Get(const char* name) {
        return Component<Control>(form_, name);
    }
    wxPropertyGrid* Grid() { return Get<wxPropertyGrid>("Inspector"); }
    // As the window's keys select a row: brought into view first, while its editor is
    // still the old row's (a scroll during the selection moves editors being dropped).
    void SelectRow(wxPGPropArg key, bool focus = false) {
        Grid()->EnsureVisible(key);
        Grid()->SelectProperty(key, focus);
    }
    bool FocusIsIn(const wxWindow* container) {
        for (const wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
            if (w == container) return true;
        return false;
    }
    bool Gone() {
        return WaitFor([&] { return !form_; });
    }

    // Runs a command whose error box the test expects, until the box has come.
    static void RunUntilShown(const std::function<void()>& command, const int& shown) {
        command();
        EXPECT_TRUE(WaitFor([&] { return shown > 0; })) << "no error box";
    }

    // Types `text` into the count box in place of its text, as a user would.
    void TypeCount(const char* text) {
        auto* count = Get<wxSpinCtrl>("sedCount");
        ClickOn(count, wxPoint(10, count->GetSize().y / 2));
        ASSERT_TRUE(WaitFor([&] { return FocusIsIn(count); }));
        // Home and Shift+End: Ctrl+A selects nothing in a plain Windows edit box.
        PressKey(WXK_HOME);
        PressKey(WXK_END, wxMOD_SHIFT);
        PressKey(WXK_DELETE);
        TypeText(text);
        ASSERT_TRUE(WaitFor([&] { return count->GetTextValue() == text; }));
    }

    // The main menu by keyboard: F10, then across to the menu and down to the item.
    void ChooseFromMenu(int menu, int item) {
        PressKey(WXK_F10);
        for (int i = 0; i < menu; ++i) PressKey(WXK_RIGHT);
        for (int i = 0; i <= item; ++i) PressKey(WXK_DOWN);
        PressKey(WXK_RETURN);
    }

    TempFolder folder_;
    wxWeakRef<wxFrame> form_;
    bool painted_ = false;
};

// These need to reach the monitor as well (on Linux the session bus); skipped where
// they cannot unless VORN_REQUIRE_BUS=1.
class MainWindowSendTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        const char* missing = MissingMonitorReason();
        if (IsSkipped() || HasFatalFailure() || !missing) return;
        if (Required("VORN_REQUIRE_BUS")) FAIL() << "VORN_REQUIRE_BUS=1 but " << missing;
        GTEST_SKIP() << missing;
    }
};

}  // namespace vorn::test
