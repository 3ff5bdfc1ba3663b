// A run's verdicts without a monitor: what passes, the exit code where several apply,
// --bail, the summary and the JUnit report.

#include <gtest/gtest.h>

#include <sstream>

#include "JunitReport.h"
#include "RunSummary.h"
#include "ScenarioRun.h"

namespace vorn::send {
namespace {

using namespace std::chrono_literals;
using Kind = MessageVerdict::Kind;

// The tests need a handle other than 0, since 0 stands for no monitor found.
constexpr MonitorHandle kMonitor = 77;

// The fields are the message's index, the monitor's handle, its result, whether it answered, and
// the time taken.
SendOutcome Answered(std::int32_t result, std::int32_t index = 0) { return {index, kMonitor, result, true, 1ms}; }
// Differs from `NoMonitor` in its handle: a monitor was found but gave no answer. The result is 0
// in both, so a verdict cannot rest on the result alone.
SendOutcome Unanswered(std::int32_t index = 0) { return {index, kMonitor, 0, false, 1ms}; }
SendOutcome NoMonitor(std::int32_t index = 0) { return {index, 0, 0, false, 0ms}; }

class ScenarioRunTest : public testing::Test {
protected:
    // Each run starts without verdicts, but the runs of one test share the printer and so add to
    // the same two streams. `planned` may be shorter than `count`; messages beyond it have no row
    // name and no expectation of their own.
    ScenarioRun Run(RunRules rules, std::int32_t count, std::vector<PlannedMessage> planned = {}) {
        return ScenarioRun(printer_, rules, count, std::move(planned));
    }
    // Declared before the printer, which writes to them and so must be built after them and
    // destroyed before them.
    std::ostringstream out_, err_;
    StatusPrinter printer_{out_, err_, {true, true}};
};

TEST_F(ScenarioRunTest, VerdictOfOneMessage) {
    struct Case {
        const char* what;
        std::optional<std::int32_t> rowExpects, runExpects;
        SendOutcome outcome;
        Kind kind;
        ExitCode exit;
    };
    // The cases that expect 0 matter most: an outcome without an answer also carries result 0, so
    // a comparison made before looking at `answered` and the handle would let it pass.
    const std::vector<Case> cases{
        {"answered, nothing expected", {}, {}, Answered(5), Kind::Passed, ExitCode::AllPassed},
        {"--expect met", {}, 3, Answered(3), Kind::Passed, ExitCode::AllPassed},
        {"--expect missed", {}, 3, Answered(4), Kind::UnexpectedAnswer, ExitCode::UnexpectedAnswer},
        {"the row's expect beats --expect", 4, 3, Answered(4), Kind::Passed, ExitCode::AllPassed},
        {"the row's expect missed", 4, 3, Answered(3), Kind::UnexpectedAnswer, ExitCode::UnexpectedAnswer},
        {"the row's expect alone", -2, {}, Answered(-2), Kind::Passed, ExitCode::AllPassed},
        {"no answer, nothing expected", {}, {}, Unanswered(), Kind::NotAnswered, ExitCode::NotAnswered},
        {"no answer is no 0", {}, 0, Unanswered(), Kind::NotAnswered, ExitCode::NotAnswered},
        {"no answer, the row expecting 0", 0, {}, Unanswered(), Kind::NotAnswered, ExitCode::NotAnswered},
        {"no monitor, 0 expected", 0, 0, NoMonitor(), Kind::NoMonitor, ExitCode::NoMonitor},
        {"no monitor, nothing expected", {}, {}, NoMonitor(), Kind::NoMonitor, ExitCode::NoMonitor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new run for each case, so that its exit code comes from this one message.
        ScenarioRun run = Run({c.runExpects}, 1, {{"row", c.rowExpects}});
        run.ShowOutcome(c.outcome);
        ASSERT_EQ(run.Verdicts().size(), 1u);
        EXPECT_EQ(run.Verdicts()[0].kind, c.kind);
        // The row's value is chosen by being present, not by being non-zero, so a row that expects
        // 0 still beats --expect. The expectation is kept in the verdict even where no answer came
        // to compare with it.
        EXPECT_EQ(run.Verdicts()[0].expected, c.rowExpects ? c.rowExpects : c.runExpects);
        EXPECT_EQ(run.Exit(), c.exit);
    }
}

// Where messages end differently, the exit code is the gravest: a refused save (3), then
// no monitor (1), no answer (5), an unexpected answer (4).
TEST_F(ScenarioRunTest, ExitCodeOfSeveralMessages) {
    struct Case {
        std::vector<SendOutcome> outcomes;
        bool saveRefusedAfter;
        ExitCode exit;
    };
    // No monitor is paired with an unexpected answer in both orders, since the exit code must
    // follow the gravest outcome and not the first or the last.
    const std::vector<Case> cases{
        {{Answered(0), Answered(1)}, false, ExitCode::UnexpectedAnswer},
        {{Answered(1), NoMonitor()}, false, ExitCode::NoMonitor},
        {{NoMonitor(), Answered(1)}, false, ExitCode::NoMonitor},
        {{Answered(1), Unanswered()}, false, ExitCode::NotAnswered},
        {{Unanswered(), NoMonitor()}, false, ExitCode::NoMonitor},
        {{NoMonitor(), Unanswered(), Answered(1)}, true, ExitCode::Stopped},
        {{Answered(0)}, true, ExitCode::Stopped},
        {{Answered(0), Answered(0)}, false, ExitCode::AllPassed},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // One message more than there are outcomes, which leaves an index for the refused save:
        // three outcomes give a count of 4 and the refusal goes to message 3. Without a refusal
        // that message stays unsent, and the last case shows that this alone does not spoil
        // AllPassed.
        const auto count = static_cast<std::int32_t>(cases[i].outcomes.size()) + 1;
        // The run expects 0, so `Answered(0)` passes and `Answered(1)` does not.
        ScenarioRun run = Run({0}, count);
        for (std::size_t m = 0; m < cases[i].outcomes.size(); ++m) {
            SendOutcome outcome = cases[i].outcomes[m];
            // The helpers give index 0 unless told otherwise, so the outcomes are numbered here in
            // the order they are shown.
            outcome.messageIndex = static_cast<std::int32_t>(m);
            run.ShowOutcome(outcome);
        }
        if (cases[i].saveRefusedAfter) run.SaveRefused(count - 1, "Unable to write to ./VornSender.ini");
        EXPECT_EQ(run.Exit(), cases[i].exit);
    }
    EXPECT_EQ(Graver(ExitCode::Usage, ExitCode::Stopped), ExitCode::Usage);
}

// Between messages the run goes on unless --bail is given and the last one did not pass;
// the messages never sent are skipped, under their rows' names.
TEST_F(ScenarioRunTest, BailEndsTheRunAtTheFirstMessageThatDoesNotPass) {
    for (const bool bail : {false, true}) {
        // Every message is to answer 7: the first does and the second, with 8, does not. The rows
        // name three of the four messages and leave the last name empty.
        ScenarioRun run = Run({7, 0ms, bail}, 4, {{"a", {}}, {"b", {}}, {"c", {}}, {"", {}}});
        run.ShowOutcome(Answered(7, 0));
        EXPECT_TRUE(run.GoOn());
        run.ShowOutcome(Answered(8, 1));
        EXPECT_EQ(run.GoOn(), !bail);
        // Planned less shown, 4 - 2, whether or not the run may go on: before its end this counts
        // the messages still to come.
        EXPECT_EQ(run.SkippedCount(), 2);
        const std::vector<MessageVerdict> skipped = run.Skipped();
        ASSERT_EQ(skipped.size(), 2u);
        EXPECT_EQ(skipped[0].name, "c");
        // An empty row name falls back to the message's index, counted from 0, so the fourth
        // message is "message 3".
        EXPECT_EQ(skipped[1].name, "message 3");
        EXPECT_EQ(skipped[1].kind, Kind::Skipped);
        EXPECT_EQ(run.Exit(), ExitCode::UnexpectedAnswer) << "skipped messages change nothing";
    }
}

// A message the monitor did not answer ends the run, --bail or not: the monitor may still
// be at work on its record, or read the file later, and the next save would put another
// record under it. A message without a monitor does not.
TEST_F(ScenarioRunTest, MessageNotAnsweredEndsTheRun) {
    ScenarioRun run = Run({}, 5);
    run.ShowOutcome(Answered(0, 0));
    EXPECT_TRUE(run.GoOn());
    // The defaults of an outcome already mean that no monitor was found; the index is all that has
    // to be set.
    SendOutcome noMonitor;
    noMonitor.messageIndex = 1;
    run.ShowOutcome(noMonitor);
    EXPECT_TRUE(run.GoOn());
    run.ShowOutcome(Unanswered(2));
    EXPECT_FALSE(run.GoOn());
    EXPECT_EQ(run.SkippedCount(), 2);
    // Message 1 found no monitor and message 2 got no answer. The later outcome ended the run, but
    // the graver one sets the exit code.
    EXPECT_EQ(run.Exit(), ExitCode::NoMonitor) << "1 before 5, as ever";
}

TEST_F(ScenarioRunTest, PrintsEachOutcomeAndSaysWhenTheMonitorDidNotAnswer) {
    // Two messages but one planned row, so the second is printed under its index and with a null
    // expectation.
    ScenarioRun run = Run({}, 2, {{"first", 0}});
    run.ShowOutcome({0, kMonitor, -3, true, 1500us});
    run.ShowOutcome(Unanswered(1));
    // Scripts can read the output stream as one JSON object per line, while the reasons in words
    // go to the error stream. Times are in milliseconds with three decimals, so 1500us is 1.500.
    EXPECT_EQ(out_.str(),
              "{\"message\":0,\"name\":\"first\",\"handle\":77,\"result\":-3,\"answered\":true,\"ms\":1.500,"
              "\"expected\":0,\"passed\":false}\n"
              "{\"message\":1,\"name\":\"message 1\",\"handle\":77,\"result\":0,\"answered\":false,\"ms\":1.000,"
              "\"expected\":null,\"passed\":false}\n");
    EXPECT_EQ(err_.str(),
              "vorn-send: first: answered -3, expected 0\n"
              "vorn-send: message 1: the monitor did not answer\n");
}

// Takes the kind before the outcome, unlike `MessageVerdict` itself, so that the arguments many
// cases leave out come last.
MessageVerdict Verdict(std::string name, Kind kind, SendOutcome outcome, std::optional<std::int32_t> expected = {},
                       std::string refusal = "") {
    return {std::move(name), outcome, expected, kind, std::move(refusal)};
}

TEST(RunSummaryTest, CountsEachVerdictAndTheAnswerTimes) {
    std::vector<MessageVerdict> verdicts;
    // The times are out of order on purpose: the median and the percentile need them sorted.
    for (const auto time : {4ms, 1ms, 3ms, 2ms}) verdicts.push_back(Verdict("m", Kind::Passed, {0, 7, 0, true, time}));
    // An unexpected answer is still an answer, so its time counts. Sorted, the five are 1, 1.5, 2,
    // 3 and 4 ms: the third is the median, and the 95th percentile has rank 4.75, rounded up to
    // the fifth.
    verdicts.push_back(Verdict("m", Kind::UnexpectedAnswer, {0, 7, 1, true, 1500us}, 0));
    // Its 900 ms must stay out of the times; the maximum would show it.
    verdicts.push_back(Verdict("m", Kind::NotAnswered, {0, 7, 0, false, 900ms}));
    verdicts.push_back(Verdict("m", Kind::Skipped, {}));
    EXPECT_EQ(RunSummary(verdicts),
              "vorn-send: 7 messages: 4 passed, 1 failed, 1 not answered, 1 skipped\n"
              "vorn-send: answer time: min 1.000 ms, median 2.000 ms, 95th percentile 4.000 ms, max 4.000 ms\n");
    // Passed, failed and not answered are printed even at 0, while messages without a monitor,
    // refused or skipped are named when there are some.
    EXPECT_EQ(RunSummary({Verdict("m", Kind::NoMonitor, {}), Verdict("m", Kind::SaveRefused, {})}),
              "vorn-send: 2 messages: 0 passed, 0 failed, 0 not answered, 1 without a monitor, 1 refused at the "
              "save\n"
              "vorn-send: answer time: no message was answered\n");
    // The nearest rank: of twenty answers the 19th, and the middle two's mean.
    std::vector<MessageVerdict> twenty;
    for (int ms = 1; ms <= 20; ++ms)
        twenty.push_back(Verdict("m", Kind::Passed, {0, 7, 0, true, std::chrono::milliseconds(ms)}));
    // Drops the first line, the counts, and compares the times alone. The median is the mean of 10
    // and 11 ms.
    EXPECT_EQ(RunSummary(twenty).substr(RunSummary(twenty).find('\n') + 1),
              "vorn-send: answer time: min 1.000 ms, median 10.500 ms, 95th percentile 19.000 ms, max 20.000 ms\n");
}

TEST(JunitReportTest, OneCasePerMessageWithItsVerdict) {
    // Of these seven, the unexpected answer is the one failure; no monitor, no answer and a
    // refused save are the three errors; two are skipped. The names try what an XML attribute
    // cannot hold as it is: markup characters, a control character, line breaks and tabs, and
    // bytes that are not UTF-8.
    const std::vector<MessageVerdict> verdicts{
        Verdict("ok & <fine>", Kind::Passed, {0, 7, 0, true, 12400us}, 0),
        Verdict("say \"5\"", Kind::UnexpectedAnswer, {1, 7, 5, true, 2ms}, 0),
        Verdict("message 2", Kind::NoMonitor, {2, 0, 0, false, 0us}),
        Verdict("silent", Kind::NotAnswered, {3, 7, 0, false, 1s}),
        Verdict("bell\x07", Kind::SaveRefused, {4, 0, 0}, {}, "Unable to write to ./VornSender.ini"),
        Verdict("two\nlines\ttab\rcr", Kind::Skipped, {5, 0, 0}),
        Verdict("bad \xff\xfe, cut \xd0", Kind::Skipped, {6, 0, 0}),
    };
    // A character that XML 1.0 forbids and each stray byte become U+FFFD (EF BF BD), or a parser
    // would reject the whole report. Line breaks and tabs are written as references, since a
    // parser turns raw ones in an attribute into spaces. Times are in seconds with six decimals:
    // 12400us is 0.012400.
    EXPECT_EQ(
        JunitReport("R&D <a>.csv", verdicts, 91700ms),  // the run's own time, not its answers' sum
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites>\n"
        "  <testsuite name=\"vorn-send\" tests=\"7\" failures=\"1\" errors=\"3\" skipped=\"2\" "
        "time=\"91.700000\">\n"
        "    <testcase name=\"ok &amp; &lt;fine&gt;\" classname=\"R&amp;D &lt;a&gt;.csv\" time=\"0.012400\"/>\n"
        "    <testcase name=\"say &quot;5&quot;\" classname=\"R&amp;D &lt;a&gt;.csv\" time=\"0.002000\">\n"
        "      <failure type=\"unexpected answer\" message=\"answered 5, expected 0\"/>\n"
        "    </testcase>\n"
        "    <testcase name=\"message 2\" classname=\"R&amp;D &lt;a&gt;.csv\" time=\"0.000000\">\n"
        "      <error type=\"no monitor\" message=\"no monitor was found (handle 0)\"/>\n"
        "    </testcase>\n"
        "    <testcase name=\"silent\" classname=\"R&amp;D &lt;a&gt;.csv\" time=\"1.000000\">\n"
        "      <error type=\"not answered\" message=\"the monitor did not answer\"/>\n"
        "    </testcase>\n"
        "    <testcase name=\"bell\xEF\xBF\xBD\" classname=\"R&amp;D &lt;a&gt;.csv\" time=\"0.000000\">\n"
        "      <error type=\"save refused\" message=\"Unable to write to ./VornSender.ini\"/>\n"
        "    </testcase>\n"
        "    <testcase name=\"two&#10;lines&#9;tab&#13;cr\" classname=\"R&amp;D &lt;a&gt;.csv\" "
        "time=\"0.000000\">\n"
        "      <skipped message=\"not sent: the run stopped before it\"/>\n"
        "    </testcase>\n"
        "    <testcase name=\"bad \xEF\xBF\xBD\xEF\xBF\xBD, cut \xEF\xBF\xBD\" classname=\"R&amp;D &lt;a&gt;.csv\" "
        "time=\"0.000000\">\n"
        "      <skipped message=\"not sent: the run stopped before it\"/>\n"
        "    </testcase>\n"
        "  </testsuite>\n</testsuites>\n");
}

}  // namespace
}  // namespace vorn::send
