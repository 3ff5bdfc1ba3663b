#pragma once
// The multi-line row's dialog: the text as real lines, with "ОК" and "Отмена". What it
// gives back has the platform's own line breaks (CRLF on Windows, as a Windows edit box
// writes them, LF on Linux).

#include <wx/dialog.h>

class wxTextCtrl;

namespace vorn::ui {

class MemoDialog final : public wxDialog {
public:
    MemoDialog(wxWindow* parent, const wxString& title, const wxString& text);

    wxString GetValue() const;
    void SetValue(const wxString& text);

private:
    wxTextCtrl* text_;
};

}  // namespace vorn::ui
