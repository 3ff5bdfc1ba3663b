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
#include "MonitorThread.h"
#include "ProfileFile.h"
#include "ProgramArguments.h"
#include "RunSummary.h"
#include "ScenarioRun.h"
#include "SendOptions.h"
#include "SettingsStore.h"
#include "StatusPrinter.h"
#include "StopSignals.h"
#include "TypedText.h"
#include "UsageError.h"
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

// The report: made before anything is sent, so that a run is never sent without the
// report it was asked to give; as a temporary file beside the one asked for, renamed into
// place once whole, so that no reader ever finds half of it. A name that is no regular file
// (a link, a device such as /dev/stdout, a pipe) is written where it is: a rename would put
// a file in its place. Never the data file it reports on, nor the settings file the run
// reads and writes.
class ReportFile {
public:
    ReportFile(const std::string& name, const std::optional<std::string>& dataFile)
        : name_(name), path_(PathFromArgument(name)), temporary_(path_) {
        if (dataFile && *dataFile != "-" && SameFile(path_, PathFromArgument(*dataFile)))
            throw UsageError("--report names the data file \"" + *dataFile + "\"");
        if (SameFile(path_, std::filesystem::path(DefaultSettingsFileName())))
            throw UsageError("--report names the settings file \"" + name + "\"");
        std::error_code unknown;
        const std::filesystem::file_type type = std::filesystem::symlink_status(path_, unknown).type();
        inPlace_ =
            !unknown && type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular;
        if (!inPlace_) temporary_ += ".part";
        out_.open(temporary_, std::ios::binary | std::ios::trunc);
        if (!out_)
            throw UsageError("cannot write the report \"" + name + "\": " + std::strerror(errno != 0 ? errno : EIO));
    }
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;
    ~ReportFile() {
        if (!done_ && !inPlace_) {
            out_.close();
            std::error_code ignored;
            std::filesystem::remove(temporary_, ignored);
        }
    }

    // False, said on standard error, where it could not be written whole.
    bool Write(const std::string& text) {
        out_ << text;
        out_.close();
        std::error_code error;
        if (out_ && !inPlace_) std::filesystem::rename(temporary_, path_, error);
        done_ = out_ && !error;
        if (!done_) std::cerr << "vorn-send: cannot write the report \"" << name_ << "\"" << std::endl;
        return done_;
    }

private:
    std::string name_;
    std::filesystem::path path_;
    std::filesystem::path temporary_;
    std::ofstream out_;
    bool inPlace_ = false;
    bool done_ = false;
};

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

// Why no monitor was found, said once: the last message that found none says it best.
void SayWhyNoMonitor(const std::vector<MessageVerdict>& verdicts) {
    for (auto v = verdicts.rbegin(); v != verdicts.rend(); ++v) {
        if (v->outcome.handle != 0 || v->outcome.noMonitorReason.empty()) continue;
        if (v->kind != MessageVerdict::Kind::NoMonitor && v->kind != MessageVerdict::Kind::NotAnswered) continue;
        std::cerr << "vorn-send: " << v->outcome.noMonitorReason << std::endl;
        return;
    }
}

// The exit code: ExitCode's, or 128 + the signal that stopped the run.
int Send(const SendOptions& options) {
    // The monitor's calls are made on a thread of their own, so that a stop from outside or
    // --max-time can give up a wait that --timeout does not bound.
    MonitorThread calls([timeout = options.timeout] { return OpenMonitorLink(timeout); }, [] {});
    MessageSender sender(calls, [] { return OpenSettingsStore(); });
    if (options.folder) {
        std::error_code error;
        std::filesystem::current_path(PathFromArgument(*options.folder), error);
        if (error) throw UsageError("cannot change to the folder \"" + *options.folder + "\"");
    }
    RecordValues rows;
    sender.LoadMessageInfo(rows);
    for (const Assignment& assignment : options.assignments) rows.SetRowText(assignment.key, RecordValueOf(assignment));
    // The whole data file is read and checked, and the report made, before anything is sent.
    const std::optional<DataFile> data =
        options.dataFile ? std::optional(ReadDataFile(
                               *options.dataFile == "-" ? tools::ReadStandardInput() : ReadWholeFile(*options.dataFile),
                               options.encoding))
                         : std::nullopt;
    std::optional<ReportFile> report;
    if (options.reportFile) report.emplace(*options.reportFile, options.dataFile);

    const auto tellListNotKept = [&] {
        if (sender.TakeStatusListNotKept())
            std::cerr << "vorn-send: the dwSessionStatus list is longer than the settings file can keep: the record "
                         "is saved, the list is not kept beside it"
                      << std::endl;
    };
    if (options.saveOnly) {
        sender.SaveMessageInfo(smSingle, rows);
        tellListNotKept();
        return static_cast<int>(ExitCode::AllPassed);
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
    StatusPrinter printer(std::cout, std::cerr,
                          {options.json, options.dataFile || options.expect, options.quiet,
                           !options.quiet && tools::StandardErrorIsTerminal()});
    const auto runStart = std::chrono::steady_clock::now();
    RunRules rules{options.expect, options.delay, options.bail, std::nullopt, &StopSignalExitCode};
    if (options.maxTime) rules.deadline = runStart + *options.maxTime;
    ScenarioRun run(printer, rules, count, std::move(planned));
    printer.StartRun(count);
    try {
        if (data) {
            // Each row a batch message, or a single send where its Type says so.
            for (std::int32_t i = 0; i < count; ++i) {
                if (i > 0 && !run.GoOn()) break;
                const DataRow& row = data->rows[static_cast<std::size_t>(i)];
                RecordValues message = rows;  // a row's values do not reach the next row
                for (const auto& [key, value] : row.values) message.SetRowText(key, value);
                if (row.single)
                    sender.SendSingleMessage(i, message, data->keys, run);
                else
                    sender.SendBatchMessage(i, message, data->keys, run);
            }
        } else if (options.count) {
            sender.SendBatch(*options.count, rows, run);
        } else {
            sender.SendSingle(rows, run);
        }
    } catch (const VornError& error) {
        // As in the window: the run stops here, and the messages before it stay sent.
        printer.EndRun();
        run.SaveRefused(sender.MsgIndex(), error.what());
        std::cerr << ErrorLines(error) << std::flush;
    }
    printer.EndRun();

    tellListNotKept();
    std::vector<MessageVerdict> verdicts = run.Verdicts();
    SayWhyNoMonitor(verdicts);
    if (run.OutOfTime())
        std::cerr << "vorn-send: the run took longer than --max-time allows: the rest is skipped" << std::endl;
    if (const int signal = run.StoppedBySignal(); signal != 0)
        std::cerr << "vorn-send: stopped from outside: the rest is skipped" << std::endl;
    const std::vector<MessageVerdict> skipped = run.Skipped();
    verdicts.insert(verdicts.end(), skipped.begin(), skipped.end());
    ExitCode exit = run.Exit();
    if (report) {
        // The data file's name, as given, without its folders.
        const std::string className = !options.dataFile ? "vorn-send"
                                      : *options.dataFile == "-"
                                          ? "stdin"
                                          : options.dataFile->substr(options.dataFile->find_last_of("/\\") + 1);
        const auto runTime =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - runStart);
        if (!report->Write(JunitReport(className, verdicts, runTime))) exit = Graver(exit, ExitCode::Stopped);
    }
    if (options.json) std::cout << JsonSummary(verdicts);
    exit = OutputWritten(exit);
    if ((data || options.count) && !verdicts.empty()) std::cerr << RunSummary(verdicts) << std::flush;
    RunEnded();
    if (const int signal = run.StoppedBySignal(); signal != 0) return signal;
    return static_cast<int>(exit);
}

void ListKeys() {
    for (const FieldSpec& field : kFieldCatalogue) std::cout << field.key << '\t' << field.caption << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    vorn::tools::UseConsoleText();
    WatchStopSignals();
    try {
        const SendOptions options = ParseSendOptions(vorn::tools::ProgramArguments(argc, argv));
        if (options.help)
            std::cout << kSendUsage;
        else if (options.version)
            std::cout << "vorn-send (VornSender) " VORN_VERSION "\n";
        else if (options.listKeys)
            ListKeys();
        else
            return Send(options);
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
