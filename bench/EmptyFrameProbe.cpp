#include <wx/app.h>
#include <wx/frame.h>
#include "FirstPaintProbe.h"
static void Stamp(const char* what) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("%s %lld\n", what, (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}
struct AtLoad { AtLoad() { Stamp("static-init"); } } atLoad;
class EmptyFrameApp final : public wxApp {
public:
    bool OnInit() override {
        Stamp("oninit");
        auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Empty"), wxPoint(321, 313), wxSize(1012, 557));
        Stamp("frame");
        vorn::bench::ProbeFirstPaint(frame);
        frame->Show();
        Stamp("shown");
        return true;
    }
};
wxIMPLEMENT_APP(EmptyFrameApp);
