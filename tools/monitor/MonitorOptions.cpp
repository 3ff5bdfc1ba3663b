#include "MonitorOptions.h"

#include <string_view>

#include "OptionWalk.h"
#include "PlainText.h"
#include "ProfileFile.h"
#include "VornVersion.h"
#include "VornError.h"

namespace vorn::monitor {

const char* const kMonitorUsage =
    "Usage: vorn-monitor [options]\n"
    "Plays the monitor: answers each notification from VornSender and prints the record\n"
    "that the settings file holds at that moment.\n"
    "  --result N,...   answer the i-th notification with the i-th number, the last one\n"
    "                   repeating; each a signed 32-bit number (default 0)\n"
    "  --delay MS       wait MS milliseconds before answering (default 0)\n"
    "  --exit-after N   exit after answering N (1 or more) notifications (default: run until\n"
    "                   Ctrl+C)\n"
    "  --quiet          print no records; print only the count when stopping\n"
    "  --json           print each record as one line of JSON\n"
    "  --file PATH      the settings file to read (default: VornSender.ini in the working folder)\n"
    "  --help           show this text\n"
    "  --version        show the version\n";

const char* const kMonitorVersion = "vorn-monitor (VornSender) " VORN_VERSION "\n";

namespace {

template <typename Number>
Number ParseNumber(std::string_view option, std::string_view text) {
    const std::optional<Number> value = WholeNumber<Number>(text);
    if (!value)
        throw VornError(std::string(option) + " wants a whole number in range, not \"" + std::string(text) + "\"");
    return *value;
}

}  // namespace

MonitorOptions ParseMonitorOptions(const std::vector<std::string>& args) {
    MonitorOptions options;
    options.settingsFile = DefaultSettingsFileName();
    tools::OptionWalk<VornError> walk(args);
    while (walk.Next()) {
        const std::string_view option = walk.Option();
        const bool hasValue = walk.HasValue();
        const auto takeValue = [&] { return walk.TakeValue(); };
        if (option == "--result") {
            const std::string list = takeValue();
            options.results.clear();
            for (std::size_t start = 0;;) {
                const std::size_t comma = list.find(',', start);
                options.results.push_back(ParseNumber<std::int32_t>(
                    option, std::string_view(list).substr(start, comma == std::string::npos ? comma : comma - start)));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (option == "--delay") {
            options.delay = std::chrono::milliseconds(ParseNumber<std::uint32_t>(option, takeValue()));
        } else if (option == "--exit-after") {
            options.exitAfter = ParseNumber<std::uint64_t>(option, takeValue());
            if (options.exitAfter == 0) throw VornError("--exit-after wants 1 or more notifications");
        } else if (option == "--file") {
            options.settingsFile = takeValue();
            if (options.settingsFile.empty()) throw VornError("--file wants a file name");
        } else if (option == "--quiet" && !hasValue) {
            options.quiet = true;
        } else if (option == "--json" && !hasValue) {
            options.json = true;
        } else if (option == "--help" && !hasValue) {
            options.help = true;
        } else if (option == "--version" && !hasValue) {
            options.version = true;
        } else {
            throw VornError("unknown option \"" + walk.Argument() + "\"");
        }
    }
    if (options.quiet && options.json) throw VornError("--quiet and --json exclude each other");
    return options;
}

}  // namespace vorn::monitor
