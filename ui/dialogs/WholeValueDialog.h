#pragma once
// The dialog that edits a value whole, as real lines, with "ОК" and "Отмена": the
// multi-line row's, and any row's whose value its cell cannot show whole. What it gives
// back has the platform's own line breaks (CRLF on Windows, as a Windows edit box writes
// them, LF on Linux). A value holding a NUL is shown, each NUL as "␀", and not edited.

#include <wx/dialog.h>

class wxTextCtrl;

namespace vorn::ui {

class WholeValueDialog final : public wxDialog {
public:
    WholeValueDialog(wxWindow* parent, const wxString& title, const wxString& text);

    wxString GetValue() const;
    void SetValue(const wxString& text);
    // What was typed on the row, in place of the whole text, the caret after it.
    void TakeTypedText(const wxString& typed);
    // Whether the text was changed since the dialog opened.
    bool Edited() const { return edited_ && !holdsNul_; }

private:
    const bool holdsNul_;  // shown only: the edit box cannot give such a value back whole
    wxTextCtrl* text_;
    bool edited_ = false;
};

}  // namespace vorn::ui
