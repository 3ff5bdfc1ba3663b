// Kills a saving process with SIGKILL at random moments, again and again, and checks
// after every kill that the settings file is whole: every key holds either the value
// of the last finished save or that of the save under way, and nothing else changed.
//
//   crash_harness [--kills N] [--seed S]     (in a scratch folder it makes itself)

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "FieldCatalogue.h"
#include "MessageRecord.h"
#include "SettingsKeys.h"

namespace {

using namespace vorn;

const std::string kHandSection = "; kept by hand\n[MULTISEND]\nINFILELIST=one,two\n\n";
const std::string kTail = "[Other]\nlast=line\n";

// Large, self-describing values: the generation and the key can be read back from them.
std::string ValueFor(long generation, std::string_view key) {
    std::string value = "g" + std::to_string(generation) + ":" + std::string(key) + ":";
    value.append(2000 + static_cast<std::size_t>(generation % 7) * 300, static_cast<char>('a' + generation % 26));
    return value;
}

long GenerationOf(const std::string& value, std::string_view key) {
    if (value.size() < 2 || value[0] != 'g') return -1;
    const long generation = std::strtol(value.c_str() + 1, nullptr, 10);
    return value == ValueFor(generation, key) ? generation : -1;
}

const StoreOpener kOpen = [] { return OpenSettingsStore(); };

[[noreturn]] void SaveForever() {
    long generation = 0;
    for (const FieldSpec& f : kFieldCatalogue)
        generation =
            std::max(generation, GenerationOf(OpenSettingsStore().ReadString(kMessageInfoSection, f.key, ""), f.key));
    RecordValues rows;
    for (;;) {
        ++generation;
        for (const FieldSpec& f : kFieldCatalogue) rows.SetRowText(f.key, ValueFor(generation, f.key));
        SaveMessageInfo(smSingle, 0, rows, kOpen);
    }
}

std::string ReadWhole(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

using Generations = std::vector<long>;  // per key in record order; -1: missing

// The generation a saving process starts from, as SaveForever finds it.
long NextGeneration(const Generations& state) {
    long newest = 0;
    for (const long g : state) newest = std::max(newest, g);
    return newest + 1;
}

// Empty when the file is whole; else what is wrong. A killed process may have finished
// several saves, each writing every key in record order, so the file must hold some
// generation h in a prefix of the keys and the generation before it in the rest.
std::string CheckFile(Generations& state) {
    const std::string text = ReadWhole("VornSender.ini");
    if (!text.starts_with(kHandSection)) return "the hand-kept start of the file changed";
    if (text.find(kTail) != kHandSection.size()) return "the hand-kept section moved or changed";
    SettingsStore store = OpenSettingsStore();
    Generations now;
    for (const FieldSpec& f : kFieldCatalogue) {
        const std::string value = store.ReadString(kMessageInfoSection, f.key, "");
        const long g = value.empty() ? -1 : GenerationOf(value, f.key);
        if (g == -1 && !value.empty()) return "key " + std::string(f.key) + " holds neither an old nor a new value";
        now.push_back(g);
    }
    if (now == state) return {};
    if (store.ReadString(kSenderTypeSection, kTypeKey, "") != "0") return "Type is not 0";
    const long first = NextGeneration(state);
    const long h = now[0];
    if (h < first) return "the first key went back to an older value";
    std::size_t i = 0;
    while (i < now.size() && now[i] == h) ++i;
    for (; i < now.size(); ++i) {
        const long expected = h == first ? state[i] : h - 1;
        if (now[i] != expected) return "key " + std::string(kFieldCatalogue[i].key) + " is out of step";
    }
    state = now;
    return {};
}

int LeftoverCount() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().filename().string().ends_with(".tmp")) ++count;
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    int kills = 1000;
    unsigned seed = std::random_device{}();
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--kills") == 0) kills = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--seed") == 0) seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-crash-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    std::filesystem::current_path(folder);
    std::ofstream("VornSender.ini", std::ios::binary) << kHandSection << kTail;

    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 40000);
    const auto start = std::chrono::steady_clock::now();
    int failures = 0, maxLeftovers = 0;
    Generations state(kFieldCount, -1);
    for (int kill = 1; kill <= kills; ++kill) {
        const pid_t child = ::fork();
        if (child == 0) SaveForever();
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status)) {
            std::printf("kill %d: the saving process ended by itself (status %d)\n", kill, status);
            ++failures;
        }
        if (const std::string problem = CheckFile(state); !problem.empty()) {
            std::printf("kill %d: %s\n", kill, problem.c_str());
            ++failures;
        }
        maxLeftovers = std::max(maxLeftovers, LeftoverCount());
    }
    // One save that runs to its end removes what killed saves left behind.
    RecordValues rows;
    LoadMessageInfo(rows, kOpen);
    SaveMessageInfo(smSingle, 0, rows, kOpen);
    const int leftovers = LeftoverCount();
    if (leftovers != 0) {
        std::printf("%d temporary files were left behind after a finished save\n", leftovers);
        ++failures;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "%d kills in %.1f s (seed %u): %d whole, %d broken; at most %d temporary files lying about between saves\n",
        kills, seconds, seed, kills - failures, failures, maxLeftovers);
    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);
    return failures == 0 ? 0 : 1;
}
