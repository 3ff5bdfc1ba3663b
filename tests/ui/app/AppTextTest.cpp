// The application's own texts, which need no display: the core's bytes through the
// toolkit, an error box's full stop.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreText.h"
#include "ErrorBox.h"

namespace vorn::ui {
namespace {

// Runs each text through FromCore and back through ToCore and expects the same bytes, whether or
// not they are valid UTF-8.
TEST(CoreTextTest, KeepsEveryByteOfTheRecord) {
    const std::vector<std::string> texts{"", "plain", "Кол-во: «ё»", std::string("\xcf\xf0\xe8\xe2\xe5\xf2", 6),
                                         std::string("mixed \xff and ё\0", 14)};
    for (const std::string& text : texts) EXPECT_EQ(ToCore(FromCore(text)), text);
    // The round trip would also pass if both directions garbled the text alike, so this pins what
    // the window really shows.
    EXPECT_EQ(FromCore("Кол-во:"), wxString(L"Кол-во:"));
}

TEST(ErrorBoxTextTest, FullStopAfterAnyCharacterAboveIt) {
    // The cases straddle the full stop's code, 0x2E: "!" (0x21) and ")" (0x29) lie below it and
    // gain nothing, "/" (0x2F) and "0" (0x30) lie above and gain one. An empty message stays
    // empty.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Unable to write to ./VornSender.ini", "Unable to write to ./VornSender.ini."},
        {"Ends in a full stop.", "Ends in a full stop."},
        {"Ends in !", "Ends in !"},
        {"Ends in )", "Ends in )"},
        {"Ends in /", "Ends in /."},
        {"Ends in 0", "Ends in 0."},
        {"Ошибка", "Ошибка."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(ErrorBoxText(wxString::FromUTF8(message)).utf8_string(), shown) << message;
}

}  // namespace
}  // namespace vorn::ui
