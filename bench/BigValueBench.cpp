// The window with a 3 MB Txt value: the time to select the Txt row (its editor made
// anew each time) and the time to paint the grid. Needs a display:
//   xvfb-run -a bench/BigValueBench

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/propgrid/propgrid.h>

#include <string>

#include "MonitorLink.h"
#include "ufrmVornSender.h"

namespace {

std::string ThreeMegabytes() {
    std::string text;
    while (text.size() < 3'000'000) text += "line of the text block, 0123456789\r\n";
    return text;
}

// The form, shown, with the value in its Txt row; made once for all the benchmarks.
struct BigForm {
    vorn::ui::TfrmVornSender* form = nullptr;
    wxPropertyGrid* grid = nullptr;

    BigForm() {
        form = new vorn::ui::TfrmVornSender(vorn::OpenMonitorLink());
        form->Show();
        grid = dynamic_cast<wxPropertyGrid*>(wxWindow::FindWindowByName(wxS("Inspector"), form));
        form->SetRowText("Txt", ThreeMegabytes());
        for (int i = 0; i < 50; ++i) wxTheApp->Yield(true);
    }
};

BigForm& Form() {
    static BigForm form;
    return form;
}

void BM_SelectTxtRowHolding3MB(benchmark::State& state) {
    wxPropertyGrid& grid = *Form().grid;
    for (auto _ : state) {
        grid.SelectProperty(wxS("dwId"));
        grid.SelectProperty(wxS("Txt"));
        grid.Update();
    }
}
BENCHMARK(BM_SelectTxtRowHolding3MB)->Unit(benchmark::kMillisecond);

void BM_PaintGridWith3MBTxt(benchmark::State& state) {
    wxPropertyGrid& grid = *Form().grid;
    for (auto _ : state) {
        grid.Refresh();
        grid.Update();
    }
}
BENCHMARK(BM_PaintGridWith3MBTxt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) return 1;  // no display
    {
        // An active loop, so that yielding dispatches the toolkit's events.
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
