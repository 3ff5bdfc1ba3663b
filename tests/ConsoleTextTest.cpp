// The tools' standard streams: a console gets characters, whatever its code page; a file
// or a pipe gets the UTF-8 bytes. A device that records what it is given stands in for
// the console, which a test run has none of.

#include <gtest/gtest.h>

#include <ostream>

#include "ConsoleText.h"

namespace vorn::tools {
namespace {

struct Written {
    std::u16string characters;
    std::string bytes;
    int writes = 0;
    bool full = false;  // takes nothing more, as a full disk
};

class RecordingDevice final : public TextDevice {
public:
    RecordingDevice(bool console, Written& written) : console_(console), written_(written) {}
    bool IsConsole() const override { return console_; }
    bool WriteCharacters(std::u16string_view text) override {
        if (!written_.full) written_.characters += text;
        ++written_.writes;
        return !written_.full;
    }
    bool WriteBytes(std::string_view bytes) override {
        if (!written_.full) written_.bytes += bytes;
        ++written_.writes;
        return !written_.full;
    }

private:
    bool console_;
    Written& written_;
};

TEST(ConsoleTextTest, ConsoleGetsCharactersEvenWhenAFlushCutsOne) {
    Written written;
    {
        TextDeviceBuffer buffer(std::make_unique<RecordingDevice>(true, written));
        std::ostream out(&buffer);
        out << "Handle \xd0" << std::flush;  // the first byte of "о"
        EXPECT_EQ(written.characters, u"Handle ");
        out << "\xbe\xd0\xba\xd0\xbd\xd0\xb0: 5\n" << std::flush;
        EXPECT_EQ(written.characters, u"Handle окна: 5\n");
        out << "bad \xff, wide \xf0\x9f\x98" << std::flush;  // the last of four bytes to come
        EXPECT_EQ(written.characters, u"Handle окна: 5\nbad \uFFFD, wide ");
        out << "\x80\n" << std::flush;
        out << "cut at the end \xe6\x97";
    }
    EXPECT_EQ(written.characters, u"Handle окна: 5\nbad \uFFFD, wide \U0001F600\ncut at the end \uFFFD");
    EXPECT_EQ(written.bytes, "");
}

TEST(ConsoleTextTest, FileOrPipeGetsTheBytesAtEachFlush) {
    Written written;
    {
        TextDeviceBuffer buffer(std::make_unique<RecordingDevice>(false, written));
        std::ostream out(&buffer);
        out << "{\"Txt\":\"Привет\"}\n";
        EXPECT_EQ(written.writes, 0) << "nothing goes out before a flush";
        out << std::flush;
        EXPECT_EQ(written.bytes, "{\"Txt\":\"Привет\"}\n");
        out << "\xd0";
    }
    EXPECT_EQ(written.bytes, "{\"Txt\":\"Привет\"}\n\xd0");
    EXPECT_EQ(written.characters, u"");
}

// What a full disk or a closed pipe does not take fails the stream, so the tool can say so.
TEST(ConsoleTextTest, DeviceThatTakesNothingFailsTheStream) {
    for (const bool console : {false, true}) {
        Written written;
        TextDeviceBuffer buffer(std::make_unique<RecordingDevice>(console, written));
        std::ostream out(&buffer);
        out << "taken" << std::flush;
        EXPECT_TRUE(out.good()) << console;
        written.full = true;
        out << "lost" << std::flush;
        EXPECT_TRUE(out.bad()) << console;
    }
}

}  // namespace
}  // namespace vorn::tools
