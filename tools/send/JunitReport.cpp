/*
 * Builds the report as one string in memory. The verdicts are counted first, by the element
 * FactsOf gives for their kind, because the totals stand in the testsuite's opening tag; a second
 * pass then writes a testcase for each. Names and failure messages go through Attribute on the
 * way, while element names and types from the table are written as they stand.
 */
#include "JunitReport.h"

#include <algorithm>
#include <chrono>

#include "DurationText.h"
#include "Utf8.h"
#include "VerdictKinds.h"

namespace vorn::send {

namespace {

// Text for an attribute: markup escaped, and what XML 1.0 cannot hold (control
// characters, bytes that are no UTF-8) as U+FFFD.
std::string Attribute(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const std::size_t length = Utf8SequenceLength(text);
        // Unsigned, so that a byte from 0x80 up does not compare as negative, and so as a control
        // character, where char is signed.
        const auto c = static_cast<unsigned char>(text.front());
        if (length == 0 || (c < 0x20 && c != '\t' && c != '\n' && c != '\r')) {
            out += "\xEF\xBF\xBD";
            // A length of 0 still has to consume one byte, or the loop would never end; reading
            // resumes at the byte after it.
            text.remove_prefix(length == 0 ? 1 : length);
            continue;
        }
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            // A reader turns a raw line break or tab in an attribute into a space, so these three
            // go out as character references to survive.
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            case '\t': out += "&#9;"; break;
            default: out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out;
}

}  // namespace

std::string JunitReport(std::string_view className, const std::vector<MessageVerdict>& verdicts,
                        std::chrono::microseconds runTime) {
    const auto count = [&](std::string_view element) {
        return std::count_if(verdicts.begin(), verdicts.end(),
                             [&](const MessageVerdict& v) { return FactsOf(v.kind).reportElement == element; });
    };
    const auto failures = count("failure");
    const auto errors = count("error");
    const auto skipped = count("skipped");

    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites>\n";
    xml += "  <testsuite name=\"vorn-send\" tests=\"" + std::to_string(verdicts.size()) + "\" failures=\"" +
           std::to_string(failures) + "\" errors=\"" + std::to_string(errors) + "\" skipped=\"" +
           std::to_string(skipped) + "\" time=\"" + SecondsText(runTime) + "\">\n";
    for (const MessageVerdict& v : verdicts) {
        xml += "    <testcase name=\"" + Attribute(v.name) + "\" classname=\"" + Attribute(className) + "\" time=\"" +
               SecondsText(v.outcome.answerTime) + "\"";
        const VerdictKindFacts& facts = FactsOf(v.kind);
        // An empty element name means there is nothing to report: the testcase closes itself and
        // has no child.
        if (facts.reportElement.empty()) {
            xml += "/>\n";
            continue;
        }
        xml += ">\n      <" + std::string(facts.reportElement);
        if (!facts.reportType.empty()) xml += " type=\"" + std::string(facts.reportType) + "\"";
        xml += " message=\"" + Attribute(WhatWentWrong(v)) + "\"/>\n";
        xml += "    </testcase>\n";
    }
    return xml + "  </testsuite>\n</testsuites>\n";
}

}  // namespace vorn::send
