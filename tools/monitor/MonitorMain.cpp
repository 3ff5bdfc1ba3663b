// vorn-monitor: a stand-in for the monitor program, so that the tool can be watched
// at work and tested end to end.

#include <cstdlib>
#include <iostream>
#include <thread>

#include "ConsoleText.h"
#include "MonitorJson.h"
#include "MonitorOptions.h"
#include "MonitorReport.h"
#include "MonitorWindow.h"
#include "Recording.h"
#include "ProgramArguments.h"
#include "RecordText.h"
#include "VornError.h"

using namespace vorn::monitor;

int main(int argc, char** argv) {
    vorn::tools::UseConsoleText();
    MonitorOptions options;
    std::string settingsFile;  // in the encoding the store takes its file name in
    try {
        options = ParseMonitorOptions(vorn::tools::ProgramArguments(argc, argv));
        vorn::RecordTextFromUtf8Result file = vorn::RecordTextFromUtf8(options.settingsFile);
        if (file.missing)
            throw vorn::VornError("--file: the system's code page cannot name \"" + options.settingsFile + "\"");
        settingsFile = std::move(file.bytes);
    } catch (const vorn::VornError& error) {
        std::cerr << "vorn-monitor: " << error.what() << "\n\n" << kMonitorUsage;
        return 2;
    }
    if (options.help || options.version) {
        std::cout << (options.help ? kMonitorUsage : kMonitorVersion);
        return 0;
    }
    try {
        // Opened before the monitor's name is taken: a file it cannot record into ends it first.
        std::optional<Recording> recording;
        if (options.recordFile) {
            std::string said;
            recording.emplace(OpenAppendFile(*options.recordFile), *options.recordFile, &said);
            if (!said.empty()) std::cerr << "vorn-monitor: " << said << std::endl;
        }
        const std::unique_ptr<MonitorWindow> window = OpenMonitorWindow();
        std::string answers;
        for (const std::int32_t result : options.results)
            answers += (answers.empty() ? "" : ",") + std::to_string(result);
        std::cerr << "vorn-monitor: " << window->Where() << "; answering " << answers << "; reading "
                  << options.settingsFile << (options.recordFile ? "; recording into " + *options.recordFile : "")
                  << std::endl;
        std::uint64_t count = 0;
        window->Run([&](const Notification& notification) {
            ++count;
            // The record as the file holds it now, before the answer lets the tool go on.
            const auto now = std::chrono::system_clock::now();
            // Read once for what prints it and what records it.
            std::vector<ReportedValue> record;
            if (!options.quiet || recording) record = ReadReportedRecord(settingsFile);
            std::string text;
            if (options.json)
                text = JsonRecordLine(count, now, notification, record);
            else if (!options.quiet)
                text = ReportBlock(count, now, notification, record);
            const std::int32_t answer = options.ResultFor(count);
            try {
                if (recording) recording->Take(count, now, record, answer);
            } catch (const vorn::VornError& error) {
                // A message that is not recorded gets no answer either: the tool says it was not answered.
                std::cerr << "vorn-monitor: " << error.what() << "; notification " << count << " not answered"
                          << std::endl;
                std::cout.flush();
                std::_Exit(1);
            }
            std::this_thread::sleep_for(options.delay);
            std::function<void()> print;
            if (!text.empty()) print = [text = std::move(text)] { std::cout << text << std::flush; };
            return Answer{answer, options.exitAfter != 0 && count >= options.exitAfter, std::move(print)};
        });
        if (options.quiet) std::cout << count << " notifications\n";
        // All of it out before the window goes and lets a late Ctrl+C or SIGTERM through.
        std::cout.flush();
        return 0;
    } catch (const vorn::VornError& error) {
        std::cerr << "vorn-monitor: " << error.what() << std::endl;
        return 1;
    }
}
