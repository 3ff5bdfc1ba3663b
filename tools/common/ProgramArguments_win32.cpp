// On Windows the narrow argv is in the ANSI code page and loses every character the code
// page lacks ("?"): the command line is read as UTF-16 instead.

#include "ProgramArguments.h"

#include <windows.h>
#include <shellapi.h>

#include "CodePageText.h"

namespace vorn::tools {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return {argv + 1, argv + argc};
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(CodePageFromWide(CodePage::Utf8, wide[i]));
    LocalFree(wide);
    return arguments;
}

std::filesystem::path PathFromArgument(const std::string& utf8) { return WideFromCodePage(CodePage::Utf8, utf8); }

}  // namespace vorn::tools
