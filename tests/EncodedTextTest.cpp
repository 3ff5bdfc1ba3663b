/*
 * Checks that a settings file can be read as UTF-8 text and edited in that form while the rest of
 * its bytes stay as they were. Each case goes through the same path: bytes in, text out, one edit
 * applied, then bytes and text compared again. A separate test covers edits that a UTF-16LE file
 * must refuse.
 */
#include <gtest/gtest.h>

#include "EncodedText.h"
#include "MarkedText.h"

namespace vorn::ini {
namespace {

using namespace std::string_literals;
using test::kUtf16LeMark;
using test::kUtf8Mark;
using test::Utf16Le;
using test::WithMark;

// The text as the INI reader sees it, and the file after one edit of it.
struct EncodingCase {
    const char* name;
    std::string bytes;
    std::string text;
    // Offset, length and new text, counted in bytes of the UTF-8 text without the mark, not in
    // bytes of the file.
    Edit edit;
    std::string after;
};
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class EncodedTextTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(EncodedTextTest, ReadsTheTextAndEditsOnlyWhatTheEditCovers) {
    EncodedText text(GetParam().bytes);
    EXPECT_EQ(text.Text(), GetParam().text);
    // The same edit on a plain string gives the text to expect.
    std::string edited = GetParam().text;
    GetParam().edit.ApplyTo(edited);
    ASSERT_TRUE(text.Apply(GetParam().edit));
    EXPECT_EQ(text.Bytes(), GetParam().after);
    EXPECT_EQ(text.Text(), edited);
    // A fresh reading shows that the bytes alone carry the edited text, not just the object's
    // memory of it.
    EXPECT_EQ(EncodedText(text.Bytes()).Text(), edited) << "read again from the file";
}

const std::string kPe = "\xD0\x9F";       // П, U+041F
const std::string kPeUtf16 = "\x1F\x04";  // П in UTF-16LE
const std::string kReplacement = "\xEF\xBF\xBD";

// Offsets can be checked by counting: in Utf16LeReadAsUtf8 the letter П starts at 7 and takes 2
// bytes of text, though it is one 2-byte unit in the file. In the damage case each U+FFFD takes 3,
// which puts the end of the text at 12; the odd last byte adds no text, so the new line goes in
// before it. Literals with a zero byte need the s suffix, or they would be cut there.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodedTextTest,
    testing::Values(
        EncodingCase{"Plain", "[S]\nk=1\n", "[S]\nk=1\n", {6, 1, "2"}, "[S]\nk=2\n"},
        EncodingCase{"Utf8MarkIsNoText",
                     WithMark(kUtf8Mark, "[S]\nk=1\n"),
                     "[S]\nk=1\n",
                     {0, 0, "n=0\n"},
                     WithMark(kUtf8Mark, "n=0\n[S]\nk=1\n")},
        EncodingCase{"Utf16LeReadAsUtf8",
                     WithMark(kUtf16LeMark, "[S]\r\nk=") + kPeUtf16 + Utf16Le("\r\nj=2\r\n"),
                     "[S]\r\nk=" + kPe + "\r\nj=2\r\n",
                     {7, 2, "\xF0\x9F\x98\x80x"},
                     WithMark(kUtf16LeMark, "[S]\r\nk=") + "\x3D\xD8\x00\xDE"s + Utf16Le("x\r\nj=2\r\n")},
        EncodingCase{"Utf16LeSurrogatePair",
                     WithMark(kUtf16LeMark, "k=") + "\x3D\xD8\x00\xDE"s + Utf16Le("\n"),
                     "k=\xF0\x9F\x98\x80\n",
                     {7, 0, "j=" + kPe + "\n"},
                     WithMark(kUtf16LeMark, "k=") + "\x3D\xD8\x00\xDE"s + Utf16Le("\nj=") + kPeUtf16 + Utf16Le("\n")},
        EncodingCase{"Utf16LeSurrogatePairLast",
                     WithMark(kUtf16LeMark, "k=") + "\x3D\xD8\x00\xDE"s,
                     "k=\xF0\x9F\x98\x80",
                     {0, 0, "j\n"},
                     WithMark(kUtf16LeMark, "j\nk=") + "\x3D\xD8\x00\xDE"s},
        // Units that are no valid UTF-16 read as U+FFFD and stay as they are, and so does
        // an odd last byte, which stays the last one.
        EncodingCase{
            "Utf16LeDamageKept",
            WithMark(kUtf16LeMark, "a=") + "\x00\xDC"s + Utf16Le("\nb=") + "\x3D\xD8" + Utf16Le("\n") + "\x41",
            "a=" + kReplacement + "\nb=" + kReplacement + "\n",
            {12, 0, "c=3\n"},
            WithMark(kUtf16LeMark, "a=") + "\x00\xDC"s + Utf16Le("\nb=") + "\x3D\xD8" + Utf16Le("\nc=3\n") + "\x41"},
        EncodingCase{
            "Utf16LeMarkOnly", std::string(kUtf16LeMark), "", {0, 0, "[S]\r\n"}, WithMark(kUtf16LeMark, "[S]\r\n")},
        // Only the little-endian mark is known; other files are bytes.
        EncodingCase{"Utf16BeMarkIsBytes", "\xFE\xFF\x00k"s, "\xFE\xFF\x00k"s, {4, 0, "\n"}, "\xFE\xFF\x00k\n"s},
        EncodingCase{"Utf16WithoutMarkIsBytes", Utf16Le("k=1"), Utf16Le("k=1"), {6, 0, "\n"}, Utf16Le("k=1") + "\n"}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

TEST(EncodedTextRefusalTest, Utf16LeFileTakesOnlyValidUtf8) {
    const std::string bytes = WithMark(kUtf16LeMark, "[S]\r\nk=1\r\n");
    // In order: a byte that is never valid, a lone continuation byte, a cut sequence, two overlong
    // forms, a surrogate, another overlong form, a value above U+10FFFF and a five-byte form.
    for (const std::string bad : {"\xFF", "a\x80", "\xD0", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80",
                                  "\xF0\x80\x80\x80", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80"}) {
        // Made anew for each bad text, so one refusal cannot affect the next check.
        EncodedText text(bytes);
        EXPECT_FALSE(text.Apply({7, 1, bad})) << testing::PrintToString(bad);
        // A refused edit must change nothing, neither the bytes nor the text.
        EXPECT_EQ(text.Bytes(), bytes);
        EXPECT_EQ(text.Text(), "[S]\r\nk=1\r\n");
    }
    EncodedText plain("[S]\r\nk=1\r\n");
    EXPECT_TRUE(plain.Apply({7, 1, "\xFF"})) << "other files take any bytes";
    EXPECT_EQ(plain.Bytes(), "[S]\r\nk=\xFF\r\n");
}

}  // namespace
}  // namespace vorn::ini
