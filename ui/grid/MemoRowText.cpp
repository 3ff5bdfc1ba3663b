#include "MemoRowText.h"

namespace vorn::ui {

namespace {
// A backslash before one of these would be read as the start of an escape.
bool NeedsEscapedBackslash(char next) {
    return next == 'n' || next == 'r' || next == '\\' || next == '\n' || next == '\r';
}
}  // namespace

std::string MemoCellText(std::string_view text) {
    std::string cell;
    cell.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n')
            cell += "\\n";
        else if (c == '\r')
            cell += "\\r";
        else if (c == '\\' && i + 1 < text.size() && NeedsEscapedBackslash(text[i + 1]))
            cell += "\\\\";
        else
            cell += c;
    }
    return cell;
}

std::string MemoTextFromCell(std::string_view cell) {
    std::string text;
    text.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        const char next = i + 1 < cell.size() ? cell[i + 1] : '\0';
        if (c == '\\' && (next == 'n' || next == 'r' || next == '\\')) {
            text += next == 'n' ? '\n' : next == 'r' ? '\r' : '\\';
            ++i;
        } else {
            text += c;  // any other backslash is the user's own
        }
    }
    return text;
}

}  // namespace vorn::ui
