#include "SendOptions.h"

#include <algorithm>

#include "CatalogueKeyMatch.h"
#include "MessageSender.h"
#include "OptionWalk.h"
#include "PlainText.h"

namespace vorn::send {

const char* const kSendUsage =
    "Usage: vorn-send [options]\n"
    "Does what the two send commands of the VornSender window do, without the window: loads\n"
    "the record from VornSender.ini in the working folder, applies --set and --set-file, saves\n"
    "it and notifies the monitor; prints the two status lines for each answer it shows.\n"
    "  --set KEY=VALUE      set field KEY to VALUE as typed in its row (in order, repeatable)\n"
    "  --set-file KEY=PATH  set field KEY to the bytes of file PATH, byte for byte\n"
    "  --count N            send a batch of N messages, as the second button; N is read as the\n"
    "                       count box reads its text: \"\", 0 or a negative number send nothing\n"
    "  --data FILE          send one message of a batch per row of the CSV file FILE: a header\n"
    "                       row of keys (and optional columns name and expect), then the rows\n"
    "  --expect N           every message should be answered with N (a row's expect cell wins)\n"
    "  --report FILE        write a JUnit XML report of the messages to FILE\n"
    "  --list-keys          print the 27 keys with their captions, in record order\n"
    "  --save-only          save the record in single mode and notify no one, as closing does\n"
    "  --json               print {\"message\":i,\"handle\":h,\"result\":r} per message instead\n"
    "  -C DIR               change to folder DIR first (paths of --set-file are read from there)\n"
    "  --help               show this text\n"
    "  --version            show the version\n"
    "Exit codes: 0 every message reached a monitor (and got the answer expected); 1 no\n"
    "monitor was found for some message (the record is saved all the same); 2 a usage error;\n"
    "3 a save was refused (nothing is notified for that message and the rest of a batch is not\n"
    "sent); 4 some answer differed from the one expected. 3 wins over 1, 1 over 4.\n";

const char* const kSendHelpHint = "Try 'vorn-send --help' for more information.\n";

namespace {

Assignment ParseAssignment(std::string_view option, const std::string& value, bool fromFile) {
    const auto equals = value.find('=');
    if (equals == std::string::npos)
        throw UsageError(std::string(option) + " wants KEY=" + (fromFile ? "PATH" : "VALUE") + ", not \"" + value +
                         "\"");
    const std::string_view typed = std::string_view(value).substr(0, equals);
    const FieldSpec* field = MatchCatalogueKey(typed);
    if (!field)
        throw UsageError("unknown key \"" + std::string(typed) + "\" in " + std::string(option) +
                         "; the nearest key is " + std::string(NearestCatalogueKey(typed)));
    return Assignment{field->key, value.substr(equals + 1), fromFile};
}

std::int32_t ParseExpected(std::string_view option, std::string_view text) {
    const std::optional<std::int32_t> value = WholeNumber<std::int32_t>(text);
    if (!value)
        throw UsageError(std::string(option) + " wants a signed 32-bit number, not \"" + std::string(text) + "\"");
    return *value;
}

const std::vector<std::string_view> kOptionNames{"--set",    "--set-file",  "--count",     "--data",
                                                 "--expect", "--report",    "--save-only", "--json",
                                                 "-C",       "--list-keys", "--help",      "--version"};
const std::vector<std::string_view> kFlagNames{"--save-only", "--json", "--list-keys", "--help", "--version"};

bool IsFlag(std::string_view option) {
    return std::find(kFlagNames.begin(), kFlagNames.end(), option) != kFlagNames.end();
}

}  // namespace

SendOptions ParseSendOptions(const std::vector<std::string>& args) {
    SendOptions options;
    tools::OptionWalk<UsageError> walk(args);
    while (walk.Next()) {
        const std::string_view option = walk.Option();
        const bool hasValue = walk.HasValue();
        const auto takeValue = [&] { return walk.TakeValue(); };
        const auto once = [&](const auto& slot) {
            if (slot) throw UsageError(std::string(option) + " is given twice");
        };
        if (option == "--set" || option == "--set-file") {
            options.assignments.push_back(ParseAssignment(option, takeValue(), option == "--set-file"));
        } else if (option == "--count") {
            once(options.count);
            options.count = takeValue();
        } else if (option == "--data" || option == "--report") {
            auto& slot = option == "--data" ? options.dataFile : options.reportFile;
            once(slot);
            slot = takeValue();
            if (slot->empty()) throw UsageError(std::string(option) + " wants a file");
        } else if (option == "--expect") {
            once(options.expect);
            options.expect = ParseExpected(option, takeValue());
        } else if (option == "-C") {
            once(options.folder);
            options.folder = takeValue();
            if (options.folder->empty()) throw UsageError("-C wants a folder");
        } else if (IsFlag(option)) {
            if (hasValue) throw UsageError(std::string(option) + " takes no value");
            (option == "--save-only"   ? options.saveOnly
             : option == "--json"      ? options.json
             : option == "--list-keys" ? options.listKeys
             : option == "--help"      ? options.help
                                       : options.version) = true;
        } else if (option.starts_with("-")) {
            throw UsageError("unknown option \"" + walk.Argument() + "\"; the nearest option is " +
                             std::string(NearestName(option, kOptionNames)));
        } else {
            throw UsageError("unexpected argument \"" + walk.Argument() + "\"");
        }
    }
    if (options.count && !ReadCount(*options.count))
        throw UsageError("--count wants a whole number, not \"" + *options.count + "\"");
    const auto exclusive = [](bool a, const char* aName, bool b, const char* bName) {
        if (a && b) throw UsageError(std::string(aName) + " and " + bName + " exclude each other");
    };
    exclusive(options.saveOnly, "--save-only", options.count.has_value(), "--count");
    exclusive(options.dataFile.has_value(), "--data", options.count.has_value(), "--count");
    exclusive(options.saveOnly, "--save-only", options.dataFile.has_value(), "--data");
    exclusive(options.saveOnly, "--save-only", options.expect.has_value(), "--expect");
    exclusive(options.saveOnly, "--save-only", options.reportFile.has_value(), "--report");
    return options;
}

}  // namespace vorn::send
