// vorn-send's command line: what it takes, in which order, and what it refuses.

#include <gtest/gtest.h>

#include "CatalogueKeyMatch.h"
#include "SendOptions.h"
#include "VornError.h"

namespace vorn::send {
namespace {

std::string Refusal(const std::vector<std::string>& args) {
    try {
        ParseSendOptions(args);
    } catch (const VornError& error) {
        return error.what();
    }
    return "(taken)";
}

TEST(SendOptionsTest, TakesEveryOptionInOrderAndInEitherSpelling) {
    const SendOptions defaults = ParseSendOptions({});
    EXPECT_TRUE(defaults.assignments.empty());
    EXPECT_FALSE(defaults.count || defaults.folder || defaults.saveOnly || defaults.json || defaults.help ||
                 defaults.version);

    const SendOptions options =
        ParseSendOptions({"--set", "txt=a=b;c", "--set-file=DWID=some file", "--set=Txt=", "--count=", "--json", "-C",
                          "dir", "--set", " dwSessionStatus\t=0, 1", "--help", "--version"});
    ASSERT_EQ(options.assignments.size(), 4u);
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
    EXPECT_TRUE(ParseSendOptions({"--save-only"}).saveOnly);
    EXPECT_EQ(ParseSendOptions({"--count", "-3"}).count, "-3") << "read later as the count box reads it";
    for (const char* count : {"", " ", "0", "+0", "-2", " 7 "})
        EXPECT_EQ(ParseSendOptions({"--count", count}).count, count);
    const SendOptions run =
        ParseSendOptions({"--data=runs/a.csv", "--expect", "-5", "--report", "r.xml", "--list-keys"});
    EXPECT_EQ(run.dataFile, "runs/a.csv");
    EXPECT_EQ(run.expect, -5);
    EXPECT_EQ(run.reportFile, "r.xml");
    EXPECT_TRUE(run.listKeys);
}

TEST(SendOptionsTest, RefusesWhatItCannotTakeAndSaysWhy) {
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
        {{"--json=yes"}, "--json takes no value"},
        {{"-c", "2"}, "unknown option \"-c\"; the nearest option is -C"},
        {{"--sett", "Txt=a"}, "unknown option \"--sett\"; the nearest option is --set"},
        {{"--dat=x"}, "unknown option \"--dat=x\"; the nearest option is --data"},
        {{"Txt=a"}, "unexpected argument \"Txt=a\""},
        {{"--count", "abc"}, "--count wants a whole number, not \"abc\""},
        {{"--count", "99999999999"}, "--count wants a whole number, not \"99999999999\""},
        {{"--count", "2x"}, "--count wants a whole number, not \"2x\""},
        {{"--expect", "five"}, "--expect wants a signed 32-bit number, not \"five\""},
        {{"--data", "a.csv", "--count", "2"}, "--data and --count exclude each other"},
        {{"--save-only", "--expect", "0"}, "--save-only and --expect exclude each other"},
        {{"--report="}, "--report wants a file"},
    };
    for (const auto& [args, message] : cases) EXPECT_EQ(Refusal(args), message) << args[0];
}

TEST(CatalogueKeyMatchTest, MatchesAsTheStoreDoesAndNamesTheNearestKey) {
    EXPECT_EQ(MatchCatalogueKey("WISSUERID")->key, "wIssuerId");
    EXPECT_EQ(MatchCatalogueKey(" \tbChannelType ")->key, "bChannelType");
    EXPECT_EQ(MatchCatalogueKey("Txt2"), nullptr);
    EXPECT_EQ(MatchCatalogueKey("ТXT"), nullptr) << "only ASCII case is ignored";
    const std::vector<std::pair<std::string, std::string>> nearest{
        {"dwsessionstatu", "dwSessionStatus"},
        {"DWSESSIONSTATUSEXTRA", "dwSessionStatusExt"},
        {"stLocalStrat", "stLocalStart"},
        {"stLocalStp", "stLocalStop"},
        {"Text", "Txt"},
        {"wIssuer", "wIssuerId"},
        {"", "Txt"},
        {"dwId", "dwId"},
    };
    for (const auto& [typed, key] : nearest) EXPECT_EQ(NearestCatalogueKey(typed), key) << typed;
}

}  // namespace
}  // namespace vorn::send
