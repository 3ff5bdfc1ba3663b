// Cost of one save and one load of the message record, on a small settings file and
// on a 1 MB one with many sections, and of splitting a long list.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "DelimitedList.h"
#include "FieldCatalogue.h"
#include "MessageRecord.h"

namespace {

using namespace vorn;

// Makes a temporary folder the working folder for as long as it lives. That setting belongs to the
// whole process, so relative file names anywhere in the program lead there meanwhile.
class ScratchFolder {
public:
    explicit ScratchFolder(std::size_t fillerBytes) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn-bench-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X's, hence the writable string.
        path_ = ::mkdtemp(pattern.data());
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
        std::string text = "[MULTISEND]\nINFILELIST=first.out,second.out,third.out\n";
        // Whole sections are added until the size is reached: for 2048 bytes, 54 to start with and
        // 217 a section make ten sections and 2224 bytes.
        for (int section = 0; text.size() < fillerBytes; ++section) {
            text += "[Other" + std::to_string(section) + "]\n";
            for (int key = 0; key < 8; ++key) text += "key" + std::to_string(key) + "=some value of a line\n";
        }
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before the save below.
        std::ofstream("VornSender.ini", std::ios::binary) << text;
        for (const FieldSpec& f : kFieldCatalogue) rows.SetRowText(f.key, "value of " + std::string(f.key));
        rows.SetRowText("dwSessionStatus", "0,1,2");
        SaveMessageInfo(smSingle, 0, rows, open);
    }
    ~ScratchFolder() {
        // Back to the earlier folder first, so that the process is not left in a deleted one.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    std::uintmax_t FileSize() const { return std::filesystem::file_size(path_ / "VornSender.ini"); }

    RecordValues rows;
    const StoreOpener open = [] { return OpenSettingsStore(); };

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

void BM_Save(benchmark::State& state) {
    ScratchFolder folder(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) SaveMessageInfo(smMulti, 1, folder.rows, folder.open);
    state.counters["file_bytes"] = static_cast<double>(folder.FileSize());
}
BENCHMARK(BM_Save)->Arg(2 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
    ScratchFolder folder(static_cast<std::size_t>(state.range(0)));
    RecordValues loaded;
    // The folder's constructor has already saved a record, so even the first pass follows a save.
    for (auto _ : state) LoadMessageInfo(loaded, folder.open);
    state.counters["file_bytes"] = static_cast<double>(folder.FileSize());
}
BENCHMARK(BM_Load)->Arg(2 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

void BM_SplitList(benchmark::State& state) {
    std::string list;
    // The comma goes before each item but the first, as in item0,item1,item2, so the list does not
    // end in an empty item.
    for (int i = 0; i < state.range(0); ++i) list += (i ? "," : "") + std::string("item") + std::to_string(i);
    for (auto _ : state) benchmark::DoNotOptimize(SplitDelimitedList(list));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SplitList)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
