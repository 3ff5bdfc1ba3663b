// vorn-send: the window's two send commands, and its save at close, from a script.
// Everything goes through the same core as the window: the same load, save, send
// commands and monitor link, so the monitor sees the same file and notifications.

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "ConsoleText.h"
#include "DataFile.h"
#include "ExitCode.h"
#include "FileWriteError.h"
#include "FieldCatalogue.h"
#include "JunitReport.h"
#include "MessageSender.h"
#include "ProfileFile.h"
#include "ProgramArguments.h"
#include "RunSummary.h"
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

// The whole file; one that cannot be read is a usage error with the system's reason.
std::string ReadWholeFile(const std::string& name) {
    const auto unreadable = [&](int error) {
        return UsageError("cannot read the file \"" + name + "\": " + std::strerror(error));
    };
    const std::filesystem::path path = PathFromArgument(name);
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) throw unreadable(EISDIR);
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw unreadable(errno != 0 ? errno : ENOENT);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw unreadable(errno != 0 ? errno : EIO);
    return bytes;
}

// A typed value in the record's encoding; one the record cannot carry is refused, not
// saved with "?" in its place.
std::string RecordValueOf(const Assignment& assignment) {
    if (assignment.fromFile) return ReadWholeFile(assignment.text);
    return RecordBytesOfTypedText(assignment.text, "--set " + std::string(assignment.key));
}

// Whether two names reach one file: the same file, or, where it is not there yet, the same place.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code notThere;
    if (std::filesystem::equivalent(a, b, notThere)) return true;
    const auto place = [](const std::filesystem::path& p) {
        std::error_code unknown;
        const std::filesystem::path whole = std::filesystem::weakly_canonical(std::filesystem::absolute(p), unknown);
        return unknown ? std::filesystem::path() : whole;
    };
    const std::filesystem::path placeA = place(a);
    return !placeA.empty() && placeA == place(b);
}

// The report's file, created (emptied) before anything is sent, so that a run is never
// sent without the report it was asked to give; never the data file it reports on, nor
// the settings file the run reads and writes.
std::ofstream OpenReport(const std::string& name, const std::optional<std::string>& dataFile) {
    const std::filesystem::path path = PathFromArgument(name);
    if (dataFile && SameFile(path, PathFromArgument(*dataFile)))
        throw UsageError("--report names the data file \"" + *dataFile + "\"");
    if (SameFile(path, std::filesystem::path(DefaultSettingsFileName())))
        throw UsageError("--report names the settings file \"" + name + "\"");
    std::ofstream report(path, std::ios::binary | std::ios::trunc);
    if (!report)
        throw UsageError("cannot write the report \"" + name + "\": " + std::strerror(errno != 0 ? errno : EIO));
    return report;
}

const char* EnglishReason(WriteReason reason) {
    switch (reason) {
        case WriteReason::NoPermission: return "no permission to write the file or its folder";
        case WriteReason::ReadOnlyFile: return "the file is read-only";
        case WriteReason::DiskFull: return "no space left on the disk";
        case WriteReason::FolderGone: return "the folder is gone";
        case WriteReason::InUse: return "the file is in use by another program";
        case WriteReason::ValueTooLong: return "a value is longer than the settings file can keep";
        case WriteReason::NotInFileEncoding: return "a value does not fit the file's encoding (UTF-16)";
        case WriteReason::Other: break;
    }
    return nullptr;
}

// An error as standard error says it: its message, and for a failed write to the settings
// file a second line with why and the file's full path.
std::string ErrorLines(const std::exception& error) {
    std::string lines = "vorn-send: " + std::string(error.what()) + "\n";
    const auto* writeError = dynamic_cast<const FileWriteError*>(&error);
    if (!writeError) return lines;
    const WriteFailure& failure = writeError->Failure();
    const char* reason = EnglishReason(failure.reason);
    std::string why = reason ? reason : "system error";
    if (!reason && !failure.systemText.empty()) why += " (" + failure.systemText + ")";
    return lines + "vorn-send: why: " + why + "; the file: " + writeError->FullPath() + "\n";
}

// Everything printed has gone out, or the run says it has not.
ExitCode OutputWritten(ExitCode code) {
    if (std::cout.flush()) return code;
    std::cerr << "vorn-send: cannot write the output" << std::endl;
    return Graver(code, ExitCode::Stopped);
}

ExitCode Send(const SendOptions& options) {
    const std::unique_ptr<MonitorLink> link = OpenMonitorLink(options.timeout);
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
        options.dataFile ? std::optional(ReadDataFile(ReadWholeFile(*options.dataFile), options.encoding))
                         : std::nullopt;
    std::ofstream report;
    if (options.reportFile) report = OpenReport(*options.reportFile, options.dataFile);

    const auto tellListNotKept = [&] {
        if (sender.TakeStatusListNotKept())
            std::cerr << "vorn-send: the dwSessionStatus list is longer than the settings file can keep: the record "
                         "is saved, the list is not kept beside it"
                      << std::endl;
    };
    if (options.saveOnly) {
        sender.SaveMessageInfo(smSingle, rows);
        tellListNotKept();
        return ExitCode::AllPassed;
    }
    std::int32_t count = 1;
    std::vector<PlannedMessage> planned;
    if (data) {
        if (data->rows.size() > static_cast<std::size_t>(INT32_MAX))
            throw UsageError("the data file has more rows than a batch can send");
        count = static_cast<std::int32_t>(data->rows.size());
        for (const DataRow& row : data->rows) planned.push_back({row.name, row.expect});
    } else if (options.count) {
        count = std::max(ParseCount(*options.count), 0);
    }
    StatusPrinter printer(std::cout, std::cerr, options.json, options.dataFile || options.expect);
    ScenarioRun run(printer, {options.expect, options.delay, options.bail}, count, std::move(planned));
    try {
        if (data) {
            RecordValues message;
            sender.SendBatch(
                count,
                [&](std::int32_t i) -> const RecordRows& {
                    message = rows;  // a row's values do not reach the next row
                    for (const auto& [key, value] : data->rows[static_cast<std::size_t>(i)].values)
                        message.SetRowText(key, value);
                    return message;
                },
                data->keys, run);
        } else if (options.count) {
            sender.SendBatch(*options.count, rows, run);
        } else {
            sender.SendSingle(rows, run);
        }
    } catch (const VornError& error) {
        // As in the window: the run stops here, and the messages before it stay sent.
        run.SaveRefused(sender.MsgIndex(), error.what());
        std::cerr << ErrorLines(error) << std::flush;
    }

    tellListNotKept();
    std::vector<MessageVerdict> verdicts = run.Verdicts();
    const std::vector<MessageVerdict> skipped = run.Skipped();
    verdicts.insert(verdicts.end(), skipped.begin(), skipped.end());
    ExitCode exit = run.Exit();
    if (options.reportFile) {
        // The data file's name, as given, without its folders.
        const std::string className =
            options.dataFile ? options.dataFile->substr(options.dataFile->find_last_of("/\\") + 1) : "vorn-send";
        report << JunitReport(className, verdicts);
        report.close();
        if (!report) {
            std::cerr << "vorn-send: cannot write the report \"" << *options.reportFile << "\"" << std::endl;
            exit = Graver(exit, ExitCode::Stopped);
        }
    }
    exit = OutputWritten(exit);
    if ((data || options.count) && !verdicts.empty()) std::cerr << RunSummary(verdicts) << std::flush;
    return exit;
}

void ListKeys() {
    for (const FieldSpec& field : kFieldCatalogue) std::cout << field.key << '\t' << field.caption << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    vorn::tools::UseConsoleText();
    try {
        const SendOptions options = ParseSendOptions(vorn::tools::ProgramArguments(argc, argv));
        if (options.help)
            std::cout << kSendUsage;
        else if (options.version)
            std::cout << "vorn-send (VornSender) " VORN_VERSION "\n";
        else if (options.listKeys)
            ListKeys();
        else
            return static_cast<int>(Send(options));
        return static_cast<int>(OutputWritten(ExitCode::AllPassed));
    } catch (const UsageError& error) {
        std::cerr << "vorn-send: " << error.what() << '\n' << kSendHelpHint;
        return static_cast<int>(ExitCode::Usage);
    } catch (const std::exception& error) {
        // As in the window: the command stops here, and the messages before it stay sent.
        std::cerr << ErrorLines(error) << std::flush;
        return static_cast<int>(ExitCode::Stopped);
    }
}
