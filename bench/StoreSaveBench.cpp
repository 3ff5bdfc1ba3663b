// Cost of one save of the message record through this platform's own store, on a small
// settings file. Plain timing rather than Google Benchmark, which is not packaged for
// MinGW-w64: the same program runs natively and under Wine (scripts/store-bench).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "FieldCatalogue.h"
#include "MessageRecord.h"
#include "TempFolder.h"

int main() {
    using namespace vorn;
    using Clock = std::chrono::steady_clock;

    test::TempFolder folder;
    test::WriteFile("VornSender.ini", "[MULTISEND]\nINFILELIST=first.out,second.out,third.out\n");
    RecordValues rows;
    for (const FieldSpec& f : kFieldCatalogue) rows.SetRowText(f.key, "value of " + std::string(f.key));
    rows.SetRowText("dwSessionStatus", "0,1,2");
    const StoreOpener open = [] { return OpenSettingsStore(); };
    for (int i = 0; i < 20; ++i) SaveMessageInfo(smMulti, 1, rows, open);  // warm up

    // At least a second and at least 50 saves; the median is the figure, the spread is shown.
    std::vector<double> millis;
    const auto start = Clock::now();
    while (millis.size() < 50 || Clock::now() - start < std::chrono::seconds(1)) {
        const auto before = Clock::now();
        SaveMessageInfo(smMulti, 1, rows, open);
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
    }
    std::sort(millis.begin(), millis.end());
    std::printf("one save: median %.3f ms (fastest %.3f, 90th percentile %.3f) over %zu saves, file %ju bytes\n",
                millis[millis.size() / 2], millis.front(), millis[millis.size() * 9 / 10], millis.size(),
                static_cast<std::uintmax_t>(std::filesystem::file_size("VornSender.ini")));
    return 0;
}
