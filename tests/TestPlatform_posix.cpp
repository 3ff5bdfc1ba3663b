#include "TestPlatform.h"

#include <sys/stat.h>

namespace vorn::test {

const char* const kRefusedWriteMessage = "Unable to write to ./VornSender.ini";

// Without a user locale, a fixed unambiguous form.
const DateTexts kDateTexts{"2026-12-16", "2026-12-16 00:00:00", "2026-12-16 13:05:09"};
const char* const kDateTimePattern = R"(\d{4}-\d\d-\d\d( \d\d:\d\d:\d\d)?)";

// New lines take the platform's own ending, LF.
std::string InNewFileLineEnds(std::string_view text) { return std::string(text); }

void MakeReadOnly(const std::filesystem::path& file) { ::chmod(file.c_str(), 0444); }

}  // namespace vorn::test
