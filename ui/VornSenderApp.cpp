#include "VornSenderApp.h"

#include <wx/uilocale.h>

#include "ApplicationTitle.h"
#include "ErrorBox.h"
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
}

// The base class would read the command line; the tool takes no arguments.
bool TVornSenderApp::OnInit() {
    PrepareApplication();
    auto* form = new TfrmVornSender(OpenMonitorLink());
    form->Show();
    return true;
}

bool TVornSenderApp::OnExceptionInMainLoop() { return ShowCurrentError() || wxApp::OnExceptionInMainLoop(); }

}  // namespace vorn::ui
