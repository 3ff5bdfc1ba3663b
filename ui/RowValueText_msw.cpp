// Windows: the record is in the system's ANSI code page. A character that the code
// page lacks becomes the code page's default character, as in any ANSI program.

#include "RowValueText.h"

#include <windows.h>

namespace vorn::ui {

wxString FromRowValue(std::string_view value) {
    if (value.empty()) return wxString();
    const int bytes = static_cast<int>(value.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, value.data(), bytes, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, value.data(), bytes, text.data(), length);
    return wxString(text);
}

std::string ToRowValue(const wxString& text) {
    const std::wstring wide = text.ToStdWstring();
    if (wide.empty()) return std::string();
    const int chars = static_cast<int>(wide.size());
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), chars, nullptr, 0, nullptr, nullptr);
    std::string value(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), chars, value.data(), size, nullptr, nullptr);
    return value;
}

}  // namespace vorn::ui
