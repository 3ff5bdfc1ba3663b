// vorn-send's command line: what it takes, in which order, and what it refuses.

#include <gtest/gtest.h>

#include <array>

#include "CatalogueKeyMatch.h"
#include "NearestName.h"
#include "SendOptions.h"
#include "VornError.h"

namespace vorn::send {
namespace {

using namespace std::chrono_literals;

// Turns a parse into one string to compare: the message of the VornError it threw, or a marker
// where it threw none. An exception of another type is not caught here and fails the test that
// called.
std::string Refusal(const std::vector<std::string>& args) {
    try {
        ParseSendOptions(args);
    } catch (const VornError& error) {
        return error.what();
    }
    // No message in the table below reads like this, so arguments taken by mistake show as a
    // mismatch.
    return "(taken)";
}

TEST(SendOptionsTest, TakesEveryOptionInOrderAndInEitherSpelling) {
    const SendOptions defaults = ParseSendOptions({});
    EXPECT_TRUE(defaults.assignments.empty());
    // Used as conditions, count and the other optional values say whether they were given, not
    // what they hold, so an empty count would still show as given.
    EXPECT_FALSE(defaults.count || defaults.folder || defaults.dataFile || defaults.encoding || defaults.expect ||
                 defaults.timeout || defaults.reportFile);
    EXPECT_FALSE(defaults.saveOnly || defaults.json || defaults.bail || defaults.listKeys || defaults.help ||
                 defaults.version);
    // Without --delay this is zero milliseconds rather than unset, unlike the timeout above.
    EXPECT_EQ(defaults.delay, 0ms);

    // An option is split from its value at the first equals sign, then the key from its text at
    // the next: --set=Txt= gives Txt with empty text, and txt=a=b;c gives the text a=b;c. Blanks
    // around the key are dropped, while the text 0, 1 keeps its inner space. --help does not end
    // the parse: the --version after it is still read.
    const SendOptions options =
        ParseSendOptions({"--set", "txt=a=b;c", "--set-file=DWID=some file", "--set=Txt=", "--count=", "--json", "-C",
                          "dir", "--set", " dwSessionStatus\t=0, 1", "--help", "--version"});
    // An assertion, since the loop below indexes the assignments by the expected size and would
    // read past the end of a shorter list.
    ASSERT_EQ(options.assignments.size(), 4u);
    // Assignments keep the order of the command line, and a repeated key stays as two entries,
    // whereas a repeated --count is refused. Keys come out in the catalogue's spelling. For
    // --set-file the text is the path as typed, with fromFile set.
    const std::vector<std::tuple<std::string_view, std::string, bool>> expected{
        {"Txt", "a=b;c", false}, {"dwId", "some file", true}, {"Txt", "", false}, {"dwSessionStatus", "0, 1", false}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [key, text, fromFile] = expected[i];
        EXPECT_EQ(options.assignments[i].key, key) << i;
        EXPECT_EQ(options.assignments[i].text, text) << i;
        EXPECT_EQ(options.assignments[i].fromFile, fromFile) << i;
    }
    EXPECT_EQ(options.count, "") << "an empty count is the empty count box, not a missing one";
    EXPECT_EQ(options.folder, "dir");
    EXPECT_TRUE(options.json && options.help && options.version);
    // A parse of its own, because --save-only and the --count above exclude each other.
    EXPECT_TRUE(ParseSendOptions({"--save-only"}).saveOnly);
    // A value may begin with a dash: what follows --count is taken as its value, not as an option.
    EXPECT_EQ(ParseSendOptions({"--count", "-3"}).count, "-3") << "read later as the count box reads it";
    // The text is kept as typed, sign and blanks included; blank text passes too, though abc or 2x
    // is refused.
    for (const char* count : {"", " ", "0", "+0", "-2", " 7 "})
        EXPECT_EQ(ParseSendOptions({"--count", count}).count, count);
    // A second command line, since --data excludes the --count used above; --encoding is taken
    // here because --data comes with it.
    const SendOptions run = ParseSendOptions({"--data=runs/a.csv", "--expect", "-5", "--report", "r.xml", "--list-keys",
                                              "--encoding", "CP1251", "--timeout=2.5", "--delay", "40", "--bail"});
    EXPECT_EQ(run.dataFile, "runs/a.csv");
    EXPECT_EQ(run.expect, -5);
    EXPECT_EQ(run.reportFile, "r.xml");
    EXPECT_TRUE(run.listKeys);
    EXPECT_EQ(run.encoding, "CP1251");
    // Seconds with a fraction become whole milliseconds: 2.5 gives 2500. The delay below is
    // already in milliseconds, so 40 stays 40.
    EXPECT_EQ(run.timeout, 2500ms);
    EXPECT_EQ(run.delay, 40ms);
    EXPECT_TRUE(run.bail);
    const SendOptions bounded = ParseSendOptions({"--data", "-", "--max-time", "90", "--quiet"});
    EXPECT_EQ(bounded.dataFile, "-") << "standard input";
    EXPECT_EQ(bounded.maxTime, 90000ms);
    EXPECT_TRUE(bounded.quiet);
    // The edges of the range: 0.001 is the smallest step, one millisecond, and 2147483.647 seconds
    // is 2147483647 ms, the largest signed 32-bit value. A digit before the point is not needed.
    const std::vector<std::pair<std::string, std::chrono::milliseconds>> timeouts{
        {"1", 1000ms}, {"0.5", 500ms}, {".25", 250ms}, {"0.001", 1ms}, {"2147483.647", 2147483647ms}};
    for (const auto& [text, timeout] : timeouts) EXPECT_EQ(ParseSendOptions({"--timeout", text}).timeout, timeout);
}

// Being given is what counts for the exclusions, not the value: --expect 0 clashes with
// --save-only too. A repeat is refused even with the same value, as --expect 1 twice shows. A
// nearest name is added where one is close enough: --dat=x is quoted whole and leads to --data,
// while --bogus leads nowhere.
TEST(SendOptionsTest, RefusesWhatItCannotTakeAndSaysWhy) {
    // Numbers fail in different ways with different messages. 1.5000 is refused although it equals
    // 1.5, since the decimals are counted as written. 4294967 seconds is 4294967000 ms, which
    // would fit an unsigned 32-bit number but not a signed one, so the limit is named; the
    // twenty-digit value gets the general message instead. For --count, 2x breaks the form and
    // 99999999999 the range.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--set", "dwSesionStatus=1"}, "unknown key \"dwSesionStatus\" in --set; the nearest key is dwSessionStatus"},
        {{"--set-file", "text=a"}, "unknown key \"text\" in --set-file; the nearest key is Txt"},
        {{"--set", "Txt"}, "--set wants KEY=VALUE, not \"Txt\""},
        {{"--set-file", "Txt"}, "--set-file wants KEY=PATH, not \"Txt\""},
        {{"--set"}, "--set wants a value"},
        {{"--count", "1", "--count", "2"}, "--count is given twice"},
        {{"-C", "a", "-C", "b"}, "-C is given twice"},
        {{"-C", ""}, "-C wants a folder"},
        {{"--save-only", "--count", "2"}, "--save-only and --count exclude each other"},
        {{"--save-only", "--data", "a.csv"}, "--save-only and --data exclude each other"},
        {{"--save-only", "--report", "r.xml"}, "--save-only and --report exclude each other"},
        {{"--save-only", "--expect", "0"}, "--save-only and --expect exclude each other"},
        {{"--save-only", "--timeout", "1"}, "--save-only and --timeout exclude each other"},
        {{"--save-only", "--delay", "5"}, "--save-only and --delay exclude each other"},
        {{"--save-only", "--bail"}, "--save-only and --bail exclude each other"},
        {{"--data", "a.csv", "--count", "2"}, "--data and --count exclude each other"},
        {{"--encoding", "CP1251"}, "--encoding is for a data file: it wants --data"},
        {{"--json=yes"}, "--json takes no value"},
        {{"--bail=1"}, "--bail takes no value"},
        {{"-c", "2"}, "unknown option \"-c\"; the nearest option is -C"},
        {{"--sett", "Txt=a"}, "unknown option \"--sett\"; the nearest option is --set"},
        {{"--dat=x"}, "unknown option \"--dat=x\"; the nearest option is --data"},
        {{"--del", "5"}, "unknown option \"--del\"; the nearest option is --delay"},
        {{"Txt=a"}, "unexpected argument \"Txt=a\""},
        {{"--count", "abc"}, "--count wants a whole number, not \"abc\""},
        {{"--count", "99999999999"},
         "--count wants a whole number from -2147483648 to 2147483647, not \"99999999999\""},
        {{"--count", "-2147483649"},
         "--count wants a whole number from -2147483648 to 2147483647, not \"-2147483649\""},
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--delay", "1", "--delay", "2"}, "--delay is given twice"},
        {{"--max-time", "1", "--max-time", "2"}, "--max-time is given twice"},
        {{"--max-time", "0"}, "--max-time wants a number of seconds above 0, not \"0\""},
        {{"--save-only", "--max-time", "1"}, "--save-only and --max-time exclude each other"},
        {{"--quiet=1"}, "--quiet takes no value"},
        {{"--count", "2x"}, "--count wants a whole number, not \"2x\""},
        {{"--expect", "five"}, "--expect wants a signed 32-bit number, not \"five\""},
        {{"--expect", "1", "--expect", "1"}, "--expect is given twice"},
        {{"--report="}, "--report wants a file"},
        {{"--data", ""}, "--data wants a file"},
        {{"--encoding="}, "--encoding wants an encoding's name"},
        {{"--timeout", "0"}, "--timeout wants a number of seconds above 0, not \"0\""},
        {{"--timeout", "0.0004"}, "--timeout wants seconds with at most three decimals (milliseconds), not \"0.0004\""},
        {{"--timeout", "1.2345"}, "--timeout wants seconds with at most three decimals (milliseconds), not \"1.2345\""},
        {{"--timeout", "1.5000"}, "--timeout wants seconds with at most three decimals (milliseconds), not \"1.5000\""},
        {{"--timeout", "4294967"}, "--timeout wants at most 2147483.647 seconds, not \"4294967\""},
        {{"--timeout", "99999999999999999999"},
         "--timeout wants a number of seconds above 0, not \"99999999999999999999\""},
        {{"--timeout", "-1"}, "--timeout wants a number of seconds above 0, not \"-1\""},
        {{"--timeout", "1."}, "--timeout wants a number of seconds above 0, not \"1.\""},
        {{"--timeout", "1,5"}, "--timeout wants a number of seconds above 0, not \"1,5\""},
        {{"--timeout", "2147483.648"}, "--timeout wants at most 2147483.647 seconds, not \"2147483.648\""},
        {{"--timeout", "1", "--timeout", "2"}, "--timeout is given twice"},
        {{"--delay", "-1"}, "--delay wants a whole number of milliseconds, not \"-1\""},
        {{"--delay", "1.5"}, "--delay wants a whole number of milliseconds, not \"1.5\""},
        {{"--delay", "2147483648"}, "--delay wants at most 2147483647 milliseconds, not \"2147483648\""},
    };
    // A failing row is labelled by its first argument, so a row needs at least one.
    for (const auto& [args, message] : cases) EXPECT_EQ(Refusal(args), message) << args[0];
}

// A match gives a pointer to the catalogue's entry, null where there is none; the nearest key
// comes back as text, empty where nothing is close.
TEST(CatalogueKeyMatchTest, MatchesAsTheStoreDoesAndNamesTheNearestKey) {
    EXPECT_EQ(MatchCatalogueKey("WISSUERID")->key, "wIssuerId");
    EXPECT_EQ(MatchCatalogueKey(" \tbChannelType ")->key, "bChannelType");
    // A key must match whole: beginning with Txt is not enough.
    EXPECT_EQ(MatchCatalogueKey("Txt2"), nullptr);
    // The first letter is Cyrillic, not a Latin T; typed anew in Latin, it would match Txt.
    EXPECT_EQ(MatchCatalogueKey("ТXT"), nullptr) << "only ASCII case is ignored";
    // DWSESSIONSTATUSEXTRA loses two letters to become its key. stLocalStr begins neither
    // neighbour: Start needs an a and a t inserted, Stop needs the r changed to o and a p added,
    // two edits either way.
    const std::vector<std::pair<std::string, std::string>> nearest{
        {"dwsessionstatu", "dwSessionStatus"},
        {"DWSESSIONSTATUSEXTRA", "dwSessionStatusExt"},
        {"stLocalStrat", "stLocalStart"},
        {"stLocalStp", "stLocalStop"},
        {"Text", "Txt"},
        {"wIssuer", "wIssuerId"},
        {"dwSession", "dwSessionStatus"},  // the beginning of a key beats a nearer key it does not begin
        {"stLocalStr", "stLocalStart"},    // two away from both: the first in record order
        {"", ""},                          // nothing typed is near no key
        {"something else", ""},            // nor is what is no key mistyped
        {"dwId", "dwId"},
    };
    for (const auto& [typed, key] : nearest) EXPECT_EQ(NearestCatalogueKey(typed), key) << typed;
}

TEST(NearestNameTest, BeginningFirstThenFewestEditsThenFirstInOrder) {
    // The order matters, since ties go to the earlier name: with --bail before --data, the answer
    // for --aia would change.
    constexpr std::array<std::string_view, 4> names{"--set", "--data", "--delay", "--bail"};
    // --aia reaches --data by adding d and changing i to t, and --bail by adding b and changing
    // the last a to l. --d lacks three letters of --data but four of --delay.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"--dta", "--data"},   // one edit away
        {"--aia", "--data"},   // two away from --data and from --bail: the first of them
        {"--DEL", "--delay"},  // begins it, ASCII case ignored
        {"--d", "--data"},     // begins two: the nearer, here the first
        {"-", "--set"},        // begins all four: the nearest is the shortest
    };
    for (const auto& [typed, name] : cases) EXPECT_EQ(tools::NearestName(typed, names), name) << typed;
}

}  // namespace
}  // namespace vorn::send
