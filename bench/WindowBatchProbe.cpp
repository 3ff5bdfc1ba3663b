// The window's batch, timed from the second button's click to its end box
// (scripts/window-batch-bench): the count is VORN_PROBE_BATCH's, the record the one in
// the working folder. Prints "batch-ms N" and the end box's first line, then ends the process.

#include <wx/button.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "VornSenderApp.h"

namespace {

std::chrono::steady_clock::time_point clicked;

// The batch's end box ends the probe.
class EndBoxHook final : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        const auto took = std::chrono::steady_clock::now() - clicked;
        std::string said;
        if (const auto* box = dynamic_cast<const wxMessageDialog*>(dialog)) said = box->GetMessage().utf8_string();
        std::printf("batch-ms %.1f\n%s\n", std::chrono::duration<double, std::milli>(took).count(),
                    said.substr(0, said.find('\n')).c_str());
        std::fflush(stdout);
        std::_Exit(0);
    }
    void Exit(wxDialog*) override {}
};

}  // namespace

class ProbedApp final : public vorn::ui::TVornSenderApp {
public:
    bool OnInit() override {
        if (!TVornSenderApp::OnInit()) return false;
        static EndBoxHook hook;
        hook.Register();
        const char* count = std::getenv("VORN_PROBE_BATCH");
        auto* form = wxTheApp->GetTopWindow();
        // Once the window is up and loaded: the count, then the click, as the user gives them.
        form->CallAfter([form, count = std::atoi(count ? count : "1000")] {
            auto* box = dynamic_cast<wxSpinCtrl*>(wxWindow::FindWindowByName(wxS("sedCount"), form));
            auto* button = dynamic_cast<wxButton*>(wxWindow::FindWindowByName(wxS("cxButton1"), form));
            if (!box || !button) std::_Exit(2);
            box->SetValue(count);
            clicked = std::chrono::steady_clock::now();
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            click.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(click);
        });
        return true;
    }
};

wxIMPLEMENT_APP(ProbedApp);
