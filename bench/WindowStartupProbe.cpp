// The tool as it starts, with a probe on its grid's first paint (scripts/startup-bench).

#include <wx/propgrid/propgrid.h>

#include "FirstPaintProbe.h"
#include "VornSenderApp.h"

class ProbedApp final : public vorn::ui::TVornSenderApp {
public:
    bool OnInit() override {
        if (!TVornSenderApp::OnInit()) return false;
        vorn::bench::ProbeFirstPaint(wxWindow::FindWindowByName(wxS("Inspector")));
        return true;
    }
};

wxIMPLEMENT_APP(ProbedApp);
