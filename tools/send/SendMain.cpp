// vorn-send: the window's two send commands, and its save at close, from a script.
// Everything goes through the same core as the window: the same load, save, send
// commands and monitor link, so the monitor sees the same file and notifications.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "MessageSender.h"
#include "SendOptions.h"
#include "SettingsStore.h"
#include "StatusPrinter.h"
#include "VornError.h"

using namespace vorn;
using namespace vorn::send;

namespace {

enum ExitCode : int { kAllReached = 0, kNoMonitor = 1, kUsage = 2, kStopped = 3 };

std::string ReadValueFile(const std::string& path) {
    const VornError unreadable("cannot read the file \"" + path + "\"");
    std::error_code ignored;
    std::ifstream in(path, std::ios::binary);
    if (!in || std::filesystem::is_directory(path, ignored)) throw unreadable;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw unreadable;
    return bytes;
}

int UsageError(const std::string& message) {
    std::cerr << "vorn-send: " << message << "\n\n" << kSendUsage;
    return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
    SendOptions options;
    try {
        options = ParseSendOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const VornError& error) {
        return UsageError(error.what());
    }
    if (options.help) {
        std::cout << kSendUsage;
        return 0;
    }
    if (options.version) {
        std::cout << "vorn-send " VORN_VERSION "\n";
        return 0;
    }

    const std::unique_ptr<MonitorLink> link = OpenMonitorLink();
    MessageSender sender(*link, [] { return OpenSettingsStore(); });
    RecordValues rows;
    try {
        if (options.folder) {
            std::error_code error;
            std::filesystem::current_path(*options.folder, error);
            if (error) throw VornError("cannot change to the folder \"" + *options.folder + "\"");
        }
        sender.LoadMessageInfo(rows);
        for (const Assignment& assignment : options.assignments)
            rows.SetRowText(assignment.key, assignment.fromFile ? ReadValueFile(assignment.text) : assignment.text);
    } catch (const VornError& error) {
        return UsageError(error.what());
    }

    StatusPrinter printer(std::cout, options.json, [&] { return sender.MsgIndex(); });
    try {
        if (options.saveOnly)
            sender.SaveMessageInfo(smSingle, rows);
        else if (options.count)
            sender.SendBatch(*options.count, rows, printer);
        else
            sender.SendSingle(rows, printer);
    } catch (const std::exception& error) {
        // As in the window: the command stops here, the messages before it stay sent.
        std::cerr << "vorn-send: " << error.what() << std::endl;
        return kStopped;
    }
    return printer.MissedMonitor() ? kNoMonitor : kAllReached;
}
