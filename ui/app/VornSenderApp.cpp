#include "VornSenderApp.h"

#include <wx/uilocale.h>

#include "ApplicationTitle.h"
#include "ErrorBox.h"
#include "SessionEnd.h"
#include "ToolkitStart.h"
#include "ufrmVornSender.h"

namespace vorn::ui {

bool TVornSenderApp::Initialize(int& argc, wxChar** argv) {
    PrepareToolkit();
    return wxApp::Initialize(argc, argv);
}

void TVornSenderApp::PrepareApplication() {
    wxUILocale::UseDefault();  // the toolkit leaves the C locale in place otherwise
    SetAppDisplayName(wxString::FromUTF8(kApplicationTitle));
    WatchSessionEnd([this] { EndSession(); });
}

// The window closes as at a close, saving, but with no one left to answer a question.
void TVornSenderApp::EndSession() {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* form = dynamic_cast<TfrmVornSender*>(window);
        if (form && !form->IsBeingDeleted() && !form->CloseAtSessionEnd()) editsLost_ = true;
    }
    // The windows go at the next idle time, which a signal, coming from outside the
    // toolkit's events, does not bring by itself.
    WakeUpIdle();
}

int TVornSenderApp::OnRun() {
    const int exitCode = wxApp::OnRun();
    return exitCode == 0 && editsLost_ ? 1 : exitCode;
}

// The base class would read the command line; the tool takes no arguments.
bool TVornSenderApp::OnInit() {
    PrepareApplication();
    auto* form = new TfrmVornSender();
    form->Show();
    return true;
}

bool TVornSenderApp::OnExceptionInMainLoop() { return ShowCurrentError() || wxApp::OnExceptionInMainLoop(); }

}  // namespace vorn::ui
