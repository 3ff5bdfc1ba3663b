// The stand-in monitor's JSON: byte-exact strings for UTF-8, a lossless escape for the
// rest, and the line it prints for one notification.

#include <gtest/gtest.h>

#include "FieldCatalogue.h"
#include "JsonRecords.h"
#include "MonitorJson.h"
#include "TempFolder.h"

namespace vorn::monitor {
namespace {

TEST(MonitorJsonTest, StringsKeepUtf8AndEscapeEverythingElse) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", R"("")"},
        {"plain = text; [x]", R"("plain = text; [x]")"},
        {"quote \" backslash \\ slash /", R"("quote \" backslash \\ slash /")"},
        {"\r\n\t\b\f", R"("\r\n\t\b\f")"},
        {std::string("\0\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\""},
        {"Кириллица € 𝄞", "\"Кириллица € 𝄞\""},
        {"\xff", R"("\udcff")"},
        {"a\x80z", R"("a\udc80z")"},                            // a lone continuation byte
        {"\xc0\xaf", R"("\udcc0\udcaf")"},                      // an overlong '/'
        {"\xe0\x80\x80", R"("\udce0\udc80\udc80")"},            // an overlong NUL
        {"\xed\xa0\x80", R"("\udced\udca0\udc80")"},            // an encoded surrogate
        {"\xf4\x90\x80\x80", R"("\udcf4\udc90\udc80\udc80")"},  // above U+10FFFF
        {"\xe2\x82", R"("\udce2\udc82")"},                      // cut short at the end
        {"\xe2\x82"
         "a\xd0\x96",
         "\"\\udce2\\udc82a\xd0\x96\""},  // cut short, then valid again
    };
    for (const auto& [bytes, json] : cases) {
        EXPECT_EQ(JsonString(bytes), json) << bytes;
        // And it reads back to the same bytes.
        const auto records = test::JsonRecords("{\"v\":" + JsonString(bytes) + "}");
        EXPECT_EQ(records.at(0).at("v"), bytes);
    }
}

TEST(MonitorJsonTest, OneLinePerNotificationWithTypeAndEveryFieldAsRead) {
    test::TempFolder folder;
    test::WriteFile("record.ini", "[SenderType]\nType=1\n[MessageInfo]\ndwId=\"\"two\\nlines\"\"\nTxt=ok\n");
    using namespace std::chrono;
    const auto when = sys_days{year{2026} / 12 / 16} + 13h + 5min + 9s + 7ms;
    // A full path: the Windows profile functions look for a bare file name elsewhere.
    const std::string file = std::filesystem::absolute("record.ini").string();
    const std::string line = JsonRecordLine(42, when, Notification{1026, 0, -1}, ReadReportedRecord(file));
    EXPECT_TRUE(line.starts_with(R"({"number":42,"time":"2026-12-16T13:05:09.007Z","message":1026,"wParam":0,)"
                                 R"("lParam":-1,"Type":"1","dwMsgCounter":"","dwId":"two\nlines","wDataRealSize":"",)"))
        << line;
    EXPECT_TRUE(line.ends_with(R"(,"Txt":"ok"})"
                               "\n"))
        << line;
    const auto record = test::JsonRecords(line).at(0);
    EXPECT_EQ(record.size(), 6u + kFieldCount);
    for (const FieldSpec& field : kFieldCatalogue) EXPECT_TRUE(record.contains(std::string(field.key))) << field.key;
}

}  // namespace
}  // namespace vorn::monitor
