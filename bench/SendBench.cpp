// The send commands against the stand-in monitor (quiet) on a session bus: messages per
// second of a batch, and the round trip of one notification and of one lookup.
// Run it on a private bus: dbus-run-session -- build/bench/SendBench

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "MessageSender.h"
#include "MonitorProcess.h"
#include "TempFolder.h"

namespace {

using namespace vorn;

class NoLabels final : public StatusLabels {
public:
    void SetWindowHandleText(const std::string&) override {}
    void SetResultText(const std::string&) override {}
};

// A quiet monitor that owns the name, in a scratch working folder, for one benchmark run.
struct QuietMonitor {
    test::TempFolder folder;
    test::MonitorProcess process{{"--quiet"}, "monitor.out"};
    std::unique_ptr<MonitorLink> link = OpenMonitorLink();

    QuietMonitor() { process.WaitUntilReady(); }
    ~QuietMonitor() { process.Stop(); }
};

bool HaveBus(benchmark::State& state) {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return true;
    state.SkipWithError("no session bus: run under dbus-run-session");
    return false;
}

void BM_Batch(benchmark::State& state) {
    if (!HaveBus(state)) return;
    QuietMonitor monitor;
    MessageSender sender(*monitor.link, [] { return OpenSettingsStore(); });
    RecordValues rows;
    sender.LoadMessageInfo(rows);
    rows.SetRowText("dwSessionStatus", "0,1,2");
    NoLabels labels;
    const std::string count = std::to_string(state.range(0));
    for (auto _ : state) sender.SendBatch(count, rows, labels);
    state.counters["messages/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}
// The CPU time of the whole process, every thread of the link included, to set beside vorn-send's.
BENCHMARK(BM_Batch)->Arg(1000)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kSecond);

void BM_NotifyRoundTrip(benchmark::State& state) {
    if (!HaveBus(state)) return;
    QuietMonitor monitor;
    const MonitorHandle handle = monitor.link->FindMonitor();
    for (auto _ : state) benchmark::DoNotOptimize(monitor.link->NotifyMonitor(handle));
}
BENCHMARK(BM_NotifyRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_FindMonitor(benchmark::State& state) {
    if (!HaveBus(state)) return;
    QuietMonitor monitor;
    for (auto _ : state) benchmark::DoNotOptimize(monitor.link->FindMonitor());
}
BENCHMARK(BM_FindMonitor)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
