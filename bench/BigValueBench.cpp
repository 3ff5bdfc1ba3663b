// The window's CPU per step with big values on screen and without: a row move by a
// real key press (Down, then Up at the last row), a wheel step's scroll, opening the
// dialog that edits a 3 MB value whole, and selecting a row that holds one. Each
// scenario is a window of its own: the defaults, a 3 MB Txt, a 1 MB dwId. The CPU column
// is the window's (its one thread's) CPU; the time column also holds the X server's turn.
// Needs a display:
//   xvfb-run -a bench/BigValueBench

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/propgrid/propgrid.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <map>
#include <memory>
#include <string>

#include "WholeValueDialog.h"
#include "MonitorLink.h"
#include "RecordGrid.h"
#include "ufrmVornSender.h"

namespace {

enum Scenario : int { kDefaults, kTxtOf3MB, kDwIdOf1MB };

std::string Lines(std::size_t size) {
    std::string text;
    while (text.size() < size) text += "line of the text block, 0123456789\r\n";
    return text;
}

void YieldUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 100000 && !done(); ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(0);
    }
}

// A form of its own for each scenario, shown, with its big value in place.
struct BigForm {
    vorn::ui::TfrmVornSender* form = nullptr;
    wxPropertyGrid* grid = nullptr;
    // Shared with the grid's paint handler, which lives on until the window's delayed deletion.
    std::shared_ptr<int> paints = std::make_shared<int>(0);

    explicit BigForm(Scenario scenario) {
        form = new vorn::ui::TfrmVornSender();
        form->Show();
        grid = dynamic_cast<wxPropertyGrid*>(wxWindow::FindWindowByName(wxS("Inspector"), form));
        grid->Bind(wxEVT_PAINT, [paints = paints](wxPaintEvent& event) {
            ++*paints;
            event.Skip();
        });
        if (scenario == kTxtOf3MB) form->SetRowText("Txt", Lines(3'000'000));
        if (scenario == kDwIdOf1MB) form->SetRowText("dwId", std::string(1 << 20, '7'));
        form->Raise();
        wxUIActionSimulator().MouseMove(form->GetScreenPosition() + wxPoint(400, 150));  // the keyboard follows it
        grid->SetFocus();
        for (int i = 0; i < 50; ++i) wxTheApp->Yield(true);
    }
    ~BigForm() { form->Destroy(); }
};

// One window on the screen at a time, so that the keys reach it: the last one asked for.
std::unique_ptr<BigForm>& CurrentForm() {
    static std::unique_ptr<BigForm> form;
    return form;
}

BigForm& Form(Scenario scenario) {
    static Scenario shown = kDefaults;
    std::unique_ptr<BigForm>& form = CurrentForm();
    if (form && shown != scenario) {
        form.reset();
        for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
    }
    if (!form) form = std::make_unique<BigForm>(scenario);
    shown = scenario;
    return *form;
}

const char* Name(Scenario scenario) {
    switch (scenario) {
        case kDefaults: return "defaults";
        case kTxtOf3MB: return "Txt of 3 MB";
        case kDwIdOf1MB: return "dwId of 1 MB";
    }
    return "";
}

// One press of Down (Up from the last row), until the selection has moved and the grid
// has been painted.
void BM_RowMoveByKey(benchmark::State& state) {
    BigForm& big = Form(static_cast<Scenario>(state.range(0)));
    state.SetLabel(Name(static_cast<Scenario>(state.range(0))));
    wxPropertyGrid& grid = *big.grid;
    bool down = true;
    wxUIActionSimulator keys;
    for (auto _ : state) {
        wxPGProperty* from = grid.GetSelection();
        const int paintsBefore = *big.paints;
        keys.Char(down ? WXK_DOWN : WXK_UP);
        YieldUntil([&] { return grid.GetSelection() != from && *big.paints > paintsBefore; });
        if (grid.GetSelection() == from) {
            state.SkipWithError("the selection did not move");
            break;
        }
        wxPGProperty* last = nullptr;
        for (auto it = grid.GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); ++it) last = *it;
        wxPGProperty* first = grid.GetIterator(wxPG_ITERATE_VISIBLE).GetProperty();
        if (grid.GetSelection() == last) down = false;
        if (grid.GetSelection() == first) down = true;
    }
}
BENCHMARK(BM_RowMoveByKey)->Arg(kDefaults)->Arg(kTxtOf3MB)->Arg(kDwIdOf1MB)->Unit(benchmark::kMillisecond);

// Three lines of a wheel step, down and then back up, each painted.
void BM_WheelStep(benchmark::State& state) {
    BigForm& big = Form(static_cast<Scenario>(state.range(0)));
    state.SetLabel(Name(static_cast<Scenario>(state.range(0))));
    wxPropertyGrid& grid = *big.grid;
    int lines = 3;
    for (auto _ : state) {
        grid.ScrollLines(lines);
        grid.Update();
        lines = -lines;
    }
}
BENCHMARK(BM_WheelStep)->Arg(kDefaults)->Arg(kTxtOf3MB)->Unit(benchmark::kMillisecond);

// The whole grid painted once.
void BM_PaintGrid(benchmark::State& state) {
    BigForm& big = Form(static_cast<Scenario>(state.range(0)));
    state.SetLabel(Name(static_cast<Scenario>(state.range(0))));
    for (auto _ : state) {
        big.grid->Refresh();
        big.grid->Update();
    }
}
BENCHMARK(BM_PaintGrid)->Arg(kDefaults)->Arg(kTxtOf3MB)->Unit(benchmark::kMillisecond);

// Selecting the row that holds the big value, coming from the row above.
void BM_SelectBigRow(benchmark::State& state) {
    const auto scenario = static_cast<Scenario>(state.range(0));
    BigForm& big = Form(scenario);
    state.SetLabel(Name(scenario));
    wxPropertyGrid& grid = *big.grid;
    const wxString row = scenario == kDwIdOf1MB ? wxS("dwId") : wxS("Txt");
    const wxString above = scenario == kDwIdOf1MB ? wxS("dwMsgCounter") : wxS("wOutputTranzFileNameTextOffset");
    for (auto _ : state) {
        grid.SelectProperty(above);
        // As the window's keys move: the editor of the row left goes before the grid scrolls.
        vorn::ui::DropHiddenEditors(grid);
        grid.SelectProperty(row);
        grid.Update();
    }
}
BENCHMARK(BM_SelectBigRow)->Arg(kTxtOf3MB)->Arg(kDwIdOf1MB)->Unit(benchmark::kMillisecond);

// The dialog that edits a 3 MB value whole, from its making to its first paint (Show and
// Update draw it at once). GTK then lays the rest of the lines out in the background,
// between the window's events.
void BM_OpenWholeValueDialog(benchmark::State& state) {
    BigForm& big = Form(kTxtOf3MB);
    const wxString value = wxString::FromUTF8(Lines(3'000'000));
    for (auto _ : state) {
        auto* dialog = new vorn::ui::WholeValueDialog(big.form, wxS("Txt"), value);
        dialog->Show();
        dialog->Update();
        state.PauseTiming();
        dialog->Destroy();
        for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWholeValueDialog)->Unit(benchmark::kMillisecond);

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
        CurrentForm().reset();
    }
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
