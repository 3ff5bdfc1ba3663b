// The tool as it starts, with a probe on its grid's first paint (scripts/startup-bench).

#include <wx/propgrid/propgrid.h>

#include "FirstPaintProbe.h"
#include "VornSenderApp.h"

static void Stamp(const char* what) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("%s %lld\n", what, (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}
struct AtLoad { AtLoad() { Stamp("static-init"); } } atLoad;
class ProbedApp final : public vorn::ui::TVornSenderApp {
public:
    bool OnInit() override {
        Stamp("oninit");
        if (!TVornSenderApp::OnInit()) return false;
        Stamp("shown");
        vorn::bench::ProbeFirstPaint(wxWindow::FindWindowByName(wxS("Inspector")));
        return true;
    }
};

wxIMPLEMENT_APP(ProbedApp);
