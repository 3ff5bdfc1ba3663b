/*
 * Turns the monitor's command line into a MonitorOptions. The table kOptions feeds both the usage
 * text and the OptionReader, which finds each option and takes its value; the switch in
 * ParseMonitorOptions then converts and stores it. Options are applied in the order given, so a
 * repeated one replaces the earlier value. Input that cannot be used ends in a VornError.
 */
#include "MonitorOptions.h"

#include <array>
#include <string_view>

#include "OptionTable.h"
#include "PlainText.h"
#include "ProfileFile.h"
#include "VornVersion.h"
#include "VornError.h"

namespace vorn::monitor {

namespace {

enum class Option { Result, Delay, ExitAfter, Quiet, Json, File, Record, Help, Version };

// An empty value text marks a flag, for which the reader refuses "--quiet=1". The array size has
// to match the rows: a missing row would leave a zeroed entry whose empty name matches an empty
// argument.
constexpr std::array<tools::OptionSpec<Option>, 9> kOptions{{
    {Option::Result, "--result", "N,...",
     "answer the i-th notification with the i-th number, the last one\n"
     "repeating; each a signed 32-bit number (default 0)"},
    {Option::Delay, "--delay", "MS", "wait MS milliseconds before answering (default 0)"},
    {Option::ExitAfter, "--exit-after", "N",
     "exit after answering N (1 or more) notifications (default: run until\n"
     "Ctrl+C)"},
    {Option::Quiet, "--quiet", "", "print no records; print only the count when stopping"},
    {Option::Json, "--json", "", "print each record as one line of JSON"},
    {Option::File, "--file", "PATH", "the settings file to read (default: VornSender.ini in the working folder)"},
    {Option::Record, "--record", "FILE",
     "append one row per message to FILE, a data file that vorn-send --data\n"
     "sends again (each row on disk before the answer)"},
    {Option::Help, "--help", "", "show this text"},
    {Option::Version, "--version", "", "show the version"},
}};

// Number sets the accepted range, so one helper serves signed answers and unsigned delays; the
// option's name is used only in the message.
template <typename Number>
Number ParseNumber(std::string_view option, std::string_view text) {
    const std::optional<Number> value = WholeNumber<Number>(text);
    if (!value)
        throw VornError(std::string(option) + " wants a whole number in range, not \"" + std::string(text) + "\"");
    return *value;
}

}  // namespace

// Built at start-up from kOptions, which is constexpr and so ready by then. Option is spelled out
// because the template cannot deduce it from a std::array.
const std::string kMonitorUsage =
    "Usage: vorn-monitor [options]\n"
    "Plays the monitor: answers each notification from VornSender and prints the record\n"
    "that the settings file holds at that moment.\n" +
    tools::OptionLines<Option>(kOptions);

const char* const kMonitorVersion = "vorn-monitor (VornSender) " VORN_VERSION "\n";

MonitorOptions ParseMonitorOptions(const std::vector<std::string>& args) {
    MonitorOptions options;
    options.settingsFile = DefaultSettingsFileName();
    tools::OptionReader<Option, VornError> reader(kOptions, args);
    while (reader.Next()) {
        const std::string_view option = reader.Name();
        // Refers to the reader's own string, which the next call of Next() overwrites, so what has
        // to last is copied into options.
        const std::string& value = reader.Value();
        switch (reader.Option()) {
            case Option::Result:
                // A later --result replaces the whole list instead of adding to it.
                options.results.clear();
                // With "0,-5" the first pass finds the comma at 1 and parses "0", then start is 2,
                // no comma is found and "-5" is parsed as the rest. The body runs at least once,
                // so the list is not left empty.
                for (std::size_t start = 0;;) {
                    const std::size_t comma = value.find(',', start);
                    options.results.push_back(ParseNumber<std::int32_t>(
                        option,
                        std::string_view(value).substr(start, comma == std::string::npos ? comma : comma - start)));
                    if (comma == std::string::npos) break;
                    start = comma + 1;
                }
                break;
            case Option::Delay:
                // Parsed as unsigned 32-bit, which keeps the delay from being negative and limits
                // it to 4294967295 ms, about 49.7 days.
                options.delay = std::chrono::milliseconds(ParseNumber<std::uint32_t>(option, value));
                break;
            case Option::ExitAfter: {
                const std::optional<std::uint64_t> count = WholeNumber<std::uint64_t>(value);
                // Zero is refused because the monitor's main loop takes an exitAfter of 0 as no
                // limit.
                if (!count || *count == 0)
                    throw VornError("--exit-after wants 1 or more notifications, not \"" + value + "\"");
                options.exitAfter = *count;
                break;
            }
            case Option::File:
                // "--file=" gets here with an empty value, since the walk accepts nothing after
                // the equals sign.
                if (value.empty()) throw VornError("--file wants a file name");
                options.settingsFile = value;
                break;
            case Option::Record:
                if (value.empty()) throw VornError("--record wants a file name");
                options.recordFile = value;
                break;
            case Option::Quiet: options.quiet = true; break;
            case Option::Json: options.json = true; break;
            case Option::Help: options.help = true; break;
            case Option::Version: options.version = true; break;
        }
    }
    // Checked after the loop, so the order of the two flags makes no difference.
    if (options.quiet && options.json) throw VornError("--quiet and --json exclude each other");
    return options;
}

}  // namespace vorn::monitor
