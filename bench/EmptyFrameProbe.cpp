// The yardstick for the tool's start: an empty frame of the same size and place,
// linked with the toolkit's base and core only (scripts/startup-bench).

#include <wx/app.h>
#include <wx/frame.h>

#include "FirstPaintProbe.h"

class EmptyFrameApp final : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Empty"), wxPoint(321, 313), wxSize(1012, 557));
        vorn::bench::ProbeFirstPaint(frame);
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(EmptyFrameApp);
