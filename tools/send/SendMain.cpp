// vorn-send: the window's two send commands, and its save at close, from a script.
// Everything goes through the same core as the window: the same load, save, send
// commands and monitor link, so the monitor sees the same file and notifications.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "ConsoleText.h"
#include "DataFile.h"
#include "FieldCatalogue.h"
#include "JunitReport.h"
#include "MessageSender.h"
#include "ProgramArguments.h"
#include "ScenarioRun.h"
#include "SendOptions.h"
#include "SettingsStore.h"
#include "StatusPrinter.h"
#include "TypedText.h"
#include "VornError.h"
#include "VornVersion.h"

using namespace vorn;
using namespace vorn::send;
using vorn::tools::PathFromArgument;

namespace {

enum ExitCode : int { kAllReached = 0, kNoMonitor = 1, kUsage = 2, kStopped = 3, kUnexpectedAnswer = 4 };

std::string ReadWholeFile(const std::string& name) {
    const UsageError unreadable("cannot read the file \"" + name + "\"");
    const std::filesystem::path path = PathFromArgument(name);
    std::error_code ignored;
    std::ifstream in(path, std::ios::binary);
    if (!in || std::filesystem::is_directory(path, ignored)) throw unreadable;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw unreadable;
    return bytes;
}

// A typed value in the record's encoding; one the record cannot carry is refused, not
// saved with "?" in its place.
std::string RecordValueOf(const Assignment& assignment) {
    if (assignment.fromFile) return ReadWholeFile(assignment.text);
    return RecordBytesOfTypedText(assignment.text, "--set " + std::string(assignment.key));
}

int Send(const SendOptions& options) {
    const std::unique_ptr<MonitorLink> link = OpenMonitorLink();
    MessageSender sender(*link, [] { return OpenSettingsStore(); });
    if (options.folder) {
        std::error_code error;
        std::filesystem::current_path(PathFromArgument(*options.folder), error);
        if (error) throw UsageError("cannot change to the folder \"" + *options.folder + "\"");
    }
    RecordValues rows;
    sender.LoadMessageInfo(rows);
    for (const Assignment& assignment : options.assignments) rows.SetRowText(assignment.key, RecordValueOf(assignment));
    // The whole data file is read and checked, and the report opened, before anything is sent.
    const std::optional<DataFile> data =
        options.dataFile ? std::optional(ReadDataFile(ReadWholeFile(*options.dataFile))) : std::nullopt;
    std::ofstream report;
    if (options.reportFile) {
        report.open(PathFromArgument(*options.reportFile), std::ios::binary | std::ios::trunc);
        if (!report) throw UsageError("cannot write the report \"" + *options.reportFile + "\"");
    }

    if (options.saveOnly) {
        sender.SaveMessageInfo(smSingle, rows);
        return kAllReached;
    }
    StatusPrinter printer(std::cout, options.json, options.dataFile || options.expect);
    ScenarioRun run(printer, options.expect);
    const auto writeReport = [&] {
        if (!options.reportFile) return;
        // The data file's name, as given, without its folders.
        const std::string className =
            options.dataFile ? options.dataFile->substr(options.dataFile->find_last_of("/\\") + 1) : "vorn-send";
        report << JunitReport(className, run.Verdicts());
        report.flush();
    };
    try {
        if (data) {
            for (std::size_t i = 0; i < data->rows.size(); ++i) {
                const DataRow& row = data->rows[i];
                RecordValues message = rows;  // a row's values do not reach the next row
                for (const auto& [key, value] : row.values) message.SetRowText(key, value);
                run.Next(row.name, row.expect);
                sender.SendBatchMessage(static_cast<std::int32_t>(i), message, data->keys, run);
            }
        } else if (options.count) {
            sender.SendBatch(*options.count, rows, run);
        } else {
            sender.SendSingle(rows, run);
        }
    } catch (const VornError& error) {
        // As in the window: the run stops here, and the messages before it stay sent.
        run.SaveRefused(sender.MsgIndex(), error.what());
        writeReport();
        throw;
    }
    writeReport();
    return run.ExitCode() == 0 ? kAllReached : run.ExitCode() == 1 ? kNoMonitor : kUnexpectedAnswer;
}

void ListKeys() {
    for (const FieldSpec& field : kFieldCatalogue) std::cout << field.key << '\t' << field.caption << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    vorn::tools::UseConsoleText();
    try {
        const SendOptions options = ParseSendOptions(vorn::tools::ProgramArguments(argc, argv));
        if (options.help) {
            std::cout << kSendUsage;
            return 0;
        }
        if (options.version) {
            std::cout << "vorn-send (VornSender) " VORN_VERSION "\n";
            return 0;
        }
        if (options.listKeys) {
            ListKeys();
            return 0;
        }
        return Send(options);
    } catch (const UsageError& error) {
        std::cerr << "vorn-send: " << error.what() << '\n' << kSendHelpHint;
        return kUsage;
    } catch (const std::exception& error) {
        // As in the window: the command stops here, and the messages before it stay sent.
        std::cerr << "vorn-send: " << error.what() << std::endl;
        return kStopped;
    }
}
