#include "SendOptions.h"

#include "CatalogueKeyMatch.h"
#include "OptionWalk.h"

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
    "  --save-only          save the record in single mode and notify no one, as closing does\n"
    "  --json               print {\"message\":i,\"handle\":h,\"result\":r} per message instead\n"
    "  -C DIR               change to folder DIR first (paths of --set-file are read from there)\n"
    "  --help               show this text\n"
    "  --version            show the version\n"
    "Exit codes: 0 every message reached a monitor; 1 no monitor was found for some message\n"
    "(the record is saved all the same); 2 a usage error; 3 a save was refused (nothing is\n"
    "notified for that message and the rest of a batch is not sent).\n";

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
        } else if (option == "-C") {
            once(options.folder);
            options.folder = takeValue();
            if (options.folder->empty()) throw UsageError("-C wants a folder");
        } else if (!hasValue &&
                   (option == "--save-only" || option == "--json" || option == "--help" || option == "--version")) {
            (option == "--save-only" ? options.saveOnly
             : option == "--json"    ? options.json
             : option == "--help"    ? options.help
                                     : options.version) = true;
        } else {
            throw UsageError("unknown option \"" + walk.Argument() + "\"");
        }
    }
    if (options.saveOnly && options.count) throw UsageError("--save-only and --count exclude each other");
    return options;
}

}  // namespace vorn::send
