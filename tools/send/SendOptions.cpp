/*
 * Turns the argument list into one SendOptions or throws UsageError at the first thing it cannot
 * take. ParseSendOptions goes through the arguments in the order given and hands values that need
 * reading to small parsers, which check form and range and name the option in their refusals.
 * Rules that tie options together are checked after the last argument, so they hold whatever the
 * order. Paths are stored as typed and not opened here.
 */
#include "SendOptions.h"

#include <array>
#include <climits>

#include "CatalogueKeyMatch.h"
#include "MessageSender.h"
#include "OptionTable.h"
#include "PlainText.h"

namespace vorn::send {

namespace {

// Each value has one row in kOptions and one case in ParseSendOptions. A new one needs both, and
// the array's size of 18 raised with it.
enum class Option {
    Set,
    SetFile,
    Count,
    Data,
    Encoding,
    Expect,
    Timeout,
    Delay,
    MaxTime,
    Bail,
    Report,
    ListKeys,
    SaveOnly,
    Json,
    Quiet,
    Folder,
    Help,
    Version
};

// The rows serve the reader and are printed in kSendUsage, so both change together. Limits quoted
// in the help are written out by hand: 2147483.647 must follow kLongestWaitMs if that changes.
constexpr std::array<tools::OptionSpec<Option>, 18> kOptions{{
    {Option::Set, "--set", "KEY=VALUE", "set field KEY to VALUE as typed in its row (in order, repeatable)"},
    {Option::SetFile, "--set-file", "KEY=PATH", "set field KEY to the bytes of file PATH, byte for byte"},
    {Option::Count, "--count", "N",
     "send a batch of N messages, as the second button; N is read as the\n"
     "count box reads its text: \"\", 0 or a negative number send nothing\n"
     "(a whole number from -2147483648 to 2147483647)"},
    {Option::Data, "--data", "FILE",
     "send one message of a batch per row of the CSV file FILE (- for\n"
     "standard input): a header row of keys (and optional columns name and\n"
     "expect), then the rows"},
    {Option::Encoding, "--encoding", "NAME",
     "the data file's encoding when it is not UTF-8, such as CP1251 (on\n"
     "Windows also a code page's number, such as 1251)"},
    {Option::Expect, "--expect", "N", "every message should be answered with N (a row's expect cell wins)"},
    {Option::Timeout, "--timeout", "SECONDS",
     "wait no longer than SECONDS (such as 5 or 0.5; above 0, at most\n"
     "2147483.647, three decimals at most) for each answer\n"
     "(default: as long as the monitor takes, as the window does)"},
    {Option::Delay, "--delay", "MS", "pause MS milliseconds (0 to 2147483647) between two messages"},
    {Option::MaxTime, "--max-time", "SECONDS",
     "give the whole run no longer than SECONDS (as --timeout takes them):\n"
     "past it the message under way is given up, the rest skipped (exit 5)"},
    {Option::Bail, "--bail", "",
     "stop at the first message that does not pass; the rest are skipped (a\n"
     "message the monitor did not answer always stops the run)"},
    {Option::Report, "--report", "FILE", "write a JUnit XML report of the messages to FILE"},
    {Option::ListKeys, "--list-keys", "", "print the 27 keys with their captions, in record order"},
    {Option::SaveOnly, "--save-only", "", "save the record in single mode and notify no one, as closing does"},
    {Option::Json, "--json", "",
     "print one JSON object per message instead of the two lines, and the\n"
     "summary as the last one"},
    {Option::Quiet, "--quiet", "", "print only the summary: nothing for each message, no progress line"},
    {Option::Folder, "-C", "DIR", "change to folder DIR first (the other options' paths start there)"},
    {Option::Help, "--help", "", "show this text"},
    {Option::Version, "--version", "", "show the version"},
}};

// Splits at the first '=' only, so "Txt=a=b" gives the text "a=b" and "Txt=" an empty one. With
// fromFile the text is a path, kept here without reading the file.
Assignment ParseAssignment(std::string_view option, const std::string& value, bool fromFile) {
    const auto equals = value.find('=');
    if (equals == std::string::npos)
        throw UsageError(std::string(option) + " wants KEY=" + (fromFile ? "PATH" : "VALUE") + ", not \"" + value +
                         "\"");
    const std::string_view typed = std::string_view(value).substr(0, equals);
    const FieldSpec* field = MatchCatalogueKey(typed);
    if (!field)
        throw UsageError("unknown key \"" + std::string(typed) + "\" in " + std::string(option) +
                         NearestKeyHint(typed));
    // The key is taken from the matched field, since typed is only a view into value and must not
    // outlive it.
    return Assignment{field->key, value.substr(equals + 1), fromFile};
}

std::int32_t ParseExpected(std::string_view option, std::string_view text) {
    const std::optional<std::int32_t> value = WholeNumber<std::int32_t>(text);
    if (!value)
        throw UsageError(std::string(option) + " wants a signed 32-bit number, not \"" + std::string(text) + "\"");
    return *value;
}

// The most milliseconds a wait can be given (2^31 - 1): the time-outs the platforms take.
constexpr long long kLongestWaitMs = INT_MAX;

// Seconds with up to three decimals (milliseconds), more than 0 and at most 2147483.647.
std::chrono::milliseconds ParseSeconds(std::string_view option, std::string_view text) {
    const auto refused = [&](const std::string& wants) {
        return UsageError(std::string(option) + " wants " + wants + ", not \"" + std::string(text) + "\"");
    };
    const UsageError noSeconds = refused("a number of seconds above 0");
    const std::size_t point = text.find('.');
    // Without a point, find gives npos and substr takes the entire text: "5" has the whole part
    // "5" and no fraction, ".5" an empty whole part and the fraction "5".
    std::string_view whole = text.substr(0, point), fraction;
    if (point != std::string_view::npos) {
        fraction = text.substr(point + 1);
        // The digits are checked before the length, so "1.abcd" is told it is no number rather
        // than that it has too many decimals. A point with nothing after it, as in "5.", is
        // refused, and testing for that first keeps front() off an empty view.
        if (fraction.empty() || !WholeNumber<std::uint64_t>(fraction) || fraction.front() == '+') throw noSeconds;
        if (fraction.size() > 3) throw refused("seconds with at most three decimals (milliseconds)");
    }
    if (whole.starts_with('+') || whole.starts_with('-')) throw noSeconds;
    const std::optional<std::uint64_t> seconds =
        whole.empty() && !fraction.empty() ? 0 : WholeNumber<std::uint64_t>(whole);
    if (!seconds) throw noSeconds;
    // Zeros added on the right turn the fraction into milliseconds: "5" becomes 500, "05" becomes
    // 050, and no fraction 000. Nothing is cut off, as more than three decimals were refused
    // above.
    std::string thousandths(fraction);
    thousandths.resize(3, '0');
    // A rough bound that keeps the multiplication below from overflowing on a huge number. It lets
    // 2147484 through, which becomes 2147484000 ms and fails the exact check after it.
    if (*seconds > kLongestWaitMs / 1000 + 1) throw refused("at most 2147483.647 seconds");
    const long long ms = static_cast<long long>(*seconds) * 1000 + *WholeNumber<std::uint32_t>(thousandths);
    if (ms <= 0) throw noSeconds;
    if (ms > kLongestWaitMs) throw refused("at most 2147483.647 seconds");
    return std::chrono::milliseconds(ms);
}

std::chrono::milliseconds ParseMilliseconds(std::string_view option, std::string_view text) {
    const std::optional<std::int32_t> ms = WholeNumber<std::int32_t>(text);
    if (ms && *ms >= 0) return std::chrono::milliseconds(*ms);
    // Plain digits that did not fit 32 bits are a range error, so 2147483648 is told the limit;
    // "-5" and "5x" are told the form instead.
    const bool tooLarge = !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    throw UsageError(std::string(option) +
                     (tooLarge ? " wants at most 2147483647 milliseconds" : " wants a whole number of milliseconds") +
                     ", not \"" + std::string(text) + "\"");
}

}  // namespace

// Built at start-up from kOptions, which is constexpr and so ready by then. Initialisers of static
// objects in other source files must not read this string, as the order between files is not
// fixed.
const std::string kSendUsage =
    "Usage: vorn-send [options]\n"
    "Does what the two send commands of the VornSender window do, without the window: loads\n"
    "the record from VornSender.ini in the working folder, applies --set and --set-file, saves\n"
    "it and notifies the monitor; prints the two status lines for each answer it shows.\n" +
    tools::OptionLines<Option>(kOptions) +
    "Exit codes: 0 every message passed: it reached a monitor that answered it (with the\n"
    "answer expected, where one is); 1 no monitor was found for some message (the record is\n"
    "saved all the same); 2 a usage error or a bad data file (nothing is sent); 3 a save was\n"
    "refused (nothing is notified for that message and the rest are not sent), or the output\n"
    "or the report could not be written; 4 some answer differed from the one expected; 5 the\n"
    "monitor did not answer some message (the run stops there), the session bus did not\n"
    "answer, or --max-time ran out. Where several apply: 2, then 3, 1, 5 and 4. Stopped by\n"
    "a signal (Ctrl+C, SIGTERM, SIGHUP), the run gives up the message under way, writes its\n"
    "report and summary and exits with 128 + the signal (130, 143, 129).\n";

const char* const kSendHelpHint = "Try 'vorn-send --help' for more information.\n";

// Help, version and the key list are only noted, so a bad argument beside --help still throws.
SendOptions ParseSendOptions(const std::vector<std::string>& args) {
    SendOptions options;
    // The delay is a plain duration with 0 as its default, so it cannot tell "--delay 0" from no
    // --delay; this flag lets a second one be refused.
    bool delayGiven = false;
    tools::OptionReader<Option, UsageError> reader(kOptions, args);
    while (reader.Next()) {
        const std::string_view name = reader.Name();
        const std::string& value = reader.Value();
        // Serves both the optional slots and delayGiven, as each tests true once set; it has to
        // run before the slot is filled. Plain flags such as --bail skip it, so repeating one
        // changes nothing.
        const auto once = [&](const auto& slot) {
            if (slot) throw UsageError(std::string(name) + " is given twice");
        };
        const auto takeFile = [&](std::optional<std::string>& slot, const char* wants) {
            once(slot);
            if (value.empty()) throw UsageError(std::string(name) + " wants " + wants);
            slot = value;
        };
        switch (reader.Option()) {
            case Option::Set:
            case Option::SetFile:
                // Both kinds go into one list, which keeps their order relative to each other.
                options.assignments.push_back(ParseAssignment(name, value, reader.Option() == Option::SetFile));
                break;
            case Option::Count:
                // An empty text is let through here, unlike in takeFile; ReadCount judges it after
                // the loop.
                once(options.count);
                options.count = value;
                break;
            case Option::Data: takeFile(options.dataFile, "a file"); break;
            case Option::Report: takeFile(options.reportFile, "a file"); break;
            case Option::Encoding: takeFile(options.encoding, "an encoding's name"); break;
            case Option::Folder: takeFile(options.folder, "a folder"); break;
            case Option::Expect:
                once(options.expect);
                options.expect = ParseExpected(name, value);
                break;
            case Option::Timeout:
                once(options.timeout);
                options.timeout = ParseSeconds(name, value);
                break;
            case Option::Delay:
                once(delayGiven);
                delayGiven = true;
                options.delay = ParseMilliseconds(name, value);
                break;
            case Option::MaxTime:
                once(options.maxTime);
                options.maxTime = ParseSeconds(name, value);
                break;
            case Option::Bail: options.bail = true; break;
            case Option::Quiet: options.quiet = true; break;
            case Option::ListKeys: options.listKeys = true; break;
            case Option::SaveOnly: options.saveOnly = true; break;
            case Option::Json: options.json = true; break;
            case Option::Help: options.help = true; break;
            case Option::Version: options.version = true; break;
        }
    }
    if (options.count && !ReadCount(*options.count)) {
        const std::string_view digits = TrimBlanks(*options.count);
        // The search starts at 1 after a sign and at 0 otherwise, so "-99999999999" is all digits
        // and told the range, while "12a" gets the plain message. The emptiness test comes first
        // because front() needs a character.
        const bool tooLarge =
            !digits.empty() && digits.find_first_not_of("0123456789", digits.front() == '+' || digits.front() == '-') ==
                                   std::string_view::npos;
        throw UsageError("--count wants a whole number" +
                         std::string(tooLarge ? " from -2147483648 to 2147483647" : "") + ", not \"" + *options.count +
                         "\"");
    }
    const auto exclusive = [](bool a, const char* aName, bool b, const char* bName) {
        if (a && b) throw UsageError(std::string(aName) + " and " + bName + " exclude each other");
    };
    // The first pair that clashes is the one named: --save-only with both --count and --data is
    // reported against --count.
    exclusive(options.saveOnly, "--save-only", options.count.has_value(), "--count");
    exclusive(options.dataFile.has_value(), "--data", options.count.has_value(), "--count");
    exclusive(options.saveOnly, "--save-only", options.dataFile.has_value(), "--data");
    exclusive(options.saveOnly, "--save-only", options.expect.has_value(), "--expect");
    exclusive(options.saveOnly, "--save-only", options.reportFile.has_value(), "--report");
    exclusive(options.saveOnly, "--save-only", options.timeout.has_value(), "--timeout");
    // Judged by its length, not by delayGiven, so "--save-only --delay 0" is accepted.
    exclusive(options.saveOnly, "--save-only", options.delay.count() > 0, "--delay");
    exclusive(options.saveOnly, "--save-only", options.bail, "--bail");
    exclusive(options.saveOnly, "--save-only", options.maxTime.has_value(), "--max-time");
    if (options.encoding && !options.dataFile) throw UsageError("--encoding is for a data file: it wants --data");
    return options;
}

}  // namespace vorn::send
