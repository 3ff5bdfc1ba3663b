// The send commands against the stand-in monitor (quiet) on a session bus: messages per
// second of a batch beside the saves alone, what the link adds to each message, and the
// round trip of one notification and of one lookup.
// Run it on a private bus: dbus-run-session -- build/bench/SendBench

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "MessageSender.h"
#include "MonitorProcess.h"
#include "TempFolder.h"

namespace {

using namespace vorn;

class HandsOffSupervisor final : public SendSupervisor {
public:
    void ShowOutcome(const SendOutcome&) override {}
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

// A batch beside the same number of saves alone, into the same file, the two taking turns:
// the saves set the pace a batch could reach, and "batch/saves" says how near it comes.
void BM_Batch(benchmark::State& state) {
    if (!HaveBus(state)) return;
    using Clock = std::chrono::steady_clock;
    QuietMonitor monitor;
    const StoreOpener open = [] { return OpenSettingsStore(); };
    MessageSender sender(*monitor.link, open);
    RecordValues rows;
    sender.LoadMessageInfo(rows);
    rows.SetRowText("dwSessionStatus", "0,1,2");
    HandsOffSupervisor supervisor;
    const std::int32_t count = static_cast<std::int32_t>(state.range(0));
    const std::string countText = std::to_string(count);
    const auto batch = [&] { sender.SendBatch(countText, rows, supervisor); };
    const auto savesAlone = [&] {
        for (std::int32_t i = 0; i < count; ++i) SaveMessageInfo(smMulti, i, rows, open);
    };
    const auto seconds = [](const auto& run) {
        const auto start = Clock::now();
        run();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double batchSeconds = 0, saveSeconds = 0;
    static bool savesFirst = false;  // turn about from one run to the next, so neither always follows the other
    for (auto _ : state) {
        savesFirst = !savesFirst;
        double thisBatch = 0;
        if (savesFirst) saveSeconds += seconds(savesAlone);
        batchSeconds += thisBatch = seconds(batch);
        if (!savesFirst) saveSeconds += seconds(savesAlone);
        state.SetIterationTime(thisBatch);
    }
    const double messages = static_cast<double>(state.iterations() * count);
    state.counters["messages/s"] = messages / batchSeconds;
    state.counters["saves/s"] = messages / saveSeconds;
    state.counters["batch/saves"] = saveSeconds / batchSeconds;
}
BENCHMARK(BM_Batch)->Arg(1000)->UseManualTime()->Unit(benchmark::kSecond);

// A batch whose dwSessionStatus and Txt are lists of 10,000 items beside the same batch
// with single values, the two taking turns: a message of a long list should cost what one
// of a short list does ("lists/plain" near 1; each list split once a batch, not once a
// message).
void BM_BatchOverLongLists(benchmark::State& state) {
    if (!HaveBus(state)) return;
    using Clock = std::chrono::steady_clock;
    QuietMonitor monitor;
    const StoreOpener open = [] { return OpenSettingsStore(); };
    MessageSender sender(*monitor.link, open);
    RecordValues plain;
    sender.LoadMessageInfo(plain);
    RecordValues lists = plain;
    std::string longList;
    for (int i = 0; i < 10000; ++i) longList += std::to_string(i) + ",";
    lists.SetRowText("dwSessionStatus", longList);
    lists.SetRowText("Txt", longList);
    HandsOffSupervisor supervisor;
    const std::string countText = std::to_string(state.range(0));
    const auto seconds = [&](const RecordValues& rows) {
        const auto start = Clock::now();
        sender.SendBatch(countText, rows, supervisor);
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double plainSeconds = 0, listSeconds = 0;
    bool listsFirst = false;
    for (auto _ : state) {
        listsFirst = !listsFirst;
        double thisLists = 0;
        if (listsFirst) listSeconds += thisLists = seconds(lists);
        plainSeconds += seconds(plain);
        if (!listsFirst) listSeconds += thisLists = seconds(lists);
        state.SetIterationTime(thisLists);
    }
    const double messages = static_cast<double>(state.iterations() * state.range(0));
    state.counters["lists messages/s"] = messages / listSeconds;
    state.counters["plain messages/s"] = messages / plainSeconds;
    state.counters["lists/plain"] = listSeconds / plainSeconds;
}
BENCHMARK(BM_BatchOverLongLists)->Arg(1000)->UseManualTime()->Unit(benchmark::kSecond);

void BM_NotifyRoundTrip(benchmark::State& state) {
    if (!HaveBus(state)) return;
    QuietMonitor monitor;
    const MonitorHandle handle = monitor.link->FindMonitor();
    for (auto _ : state) benchmark::DoNotOptimize(monitor.link->NotifyMonitor(handle));
}
BENCHMARK(BM_NotifyRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

// What the link adds to each message of a batch: one lookup and two notifications.
void BM_LinkPerMessage(benchmark::State& state) {
    if (!HaveBus(state)) return;
    QuietMonitor monitor;
    for (auto _ : state) {
        const MonitorHandle handle = monitor.link->FindMonitor();
        monitor.link->NotifyMonitor(handle);
        benchmark::DoNotOptimize(monitor.link->NotifyMonitor(handle));
    }
}
BENCHMARK(BM_LinkPerMessage)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_FindMonitor(benchmark::State& state) {
    if (!HaveBus(state)) return;
    QuietMonitor monitor;
    for (auto _ : state) benchmark::DoNotOptimize(monitor.link->FindMonitor());
}
BENCHMARK(BM_FindMonitor)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
