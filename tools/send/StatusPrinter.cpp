/*
 * Writes each verdict to the output as two lines or one JSON object, and says on the error stream
 * what went wrong and how far the run is. StartRun sets the size and the clock that the time
 * estimate rests on, so it comes before the first Print; EndRun comes last and wipes the progress
 * line. They share progressWidth_, which remembers how much of the line on screen has to be
 * blanked.
 */
#include "StatusPrinter.h"

#include <cstdio>

#include "DurationText.h"
#include "StatusTexts.h"
#include "Utf8.h"
#include "VerdictKinds.h"

namespace vorn::send {

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    while (!text.empty()) {
        const std::size_t length = Utf8SequenceLength(text);
        // A length of 0 means no valid sequence starts here; dropping one byte keeps the loop
        // moving.
        if (length == 0) {
            json += "\\ufffd";
            text.remove_prefix(1);
            continue;
        }
        // Unsigned, so that bytes from 0x80 up are not taken for control characters below 0x20.
        const unsigned char c = static_cast<unsigned char>(text.front());
        if (c == '"' || c == '\\') {
            json += '\\';
            json += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        } else {
            json.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return json + "\"";
}

void StatusPrinter::StartRun(std::int32_t count) {
    count_ = count;
    start_ = std::chrono::steady_clock::now();
}

void StatusPrinter::Print(const MessageVerdict& verdict) {
    using Kind = MessageVerdict::Kind;
    ++done_;
    tally_.Add(verdict.kind);
    if (style_.quiet) return;
    const SendOutcome& outcome = verdict.outcome;
    if (style_.json) {
        out_ << "{\"message\":" << outcome.messageIndex << ",\"name\":" << JsonString(verdict.name)
             << ",\"handle\":" << outcome.handle << ",\"result\":" << outcome.result
             << ",\"answered\":" << (outcome.answered ? "true" : "false")
             << ",\"ms\":" << MillisecondsText(outcome.answerTime);
        if (style_.withVerdicts) {
            out_ << ",\"expected\":";
            if (verdict.expected)
                out_ << *verdict.expected;
            else
                out_ << "null";
            out_ << ",\"passed\":" << (FactsOf(verdict.kind).passes ? "true" : "false");
        }
        out_ << "}\n";
    } else {
        out_ << WindowHandleText(outcome.handle) << '\n' << ResultText(outcome) << '\n';
    }
    out_.flush();  // a script watching the output sees each message as it is answered

    std::string said;
    if (verdict.kind == Kind::NotAnswered)
        said = outcome.handle != 0 ? WhatWentWrong(verdict) : "the session bus did not answer the lookup";
    else if (verdict.kind == Kind::UnexpectedAnswer && verdict.expected)
        said = WhatWentWrong(verdict);
    if (!said.empty()) {
        // Without this the message would run on from the progress line.
        ClearProgress();
        err_ << "vorn-send: " << verdict.name << ": " << said << std::endl;
    }
    if (!style_.progressLine || count_ <= 1) return;
    // "vorn-send: 12/200: 11 passed, 0 failed, 1 not answered; about 3 min 05 s left"
    std::string line = "vorn-send: " + std::to_string(done_) + "/" + std::to_string(count_) + ": " + tally_.Text();
    if (done_ < count_) {
        const auto spent = std::chrono::steady_clock::now() - start_;
        // The mean time per message so far, times those left: 12 of 200 in 24 s gives 2 s for each
        // of 188, or 376 s. done_ is at least 1 here, so the division holds.
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(spent / done_ * (count_ - done_));
        line += "; about " + RoughDurationText(left) + " left";
    }
    // Written over the last one, its rest blanked: a terminal moves back with \r alone.
    const std::size_t width = line.size();
    if (line.size() < progressWidth_) line.append(progressWidth_ - line.size(), ' ');
    err_ << '\r' << line << std::flush;
    progressWidth_ = width;
}

void StatusPrinter::ClearProgress() {
    // With no line on screen nothing is written, so a log file gets no stray blanks.
    if (progressWidth_ == 0) return;
    err_ << '\r' << std::string(progressWidth_, ' ') << '\r' << std::flush;
    progressWidth_ = 0;
}

void StatusPrinter::EndRun() { ClearProgress(); }

}  // namespace vorn::send
