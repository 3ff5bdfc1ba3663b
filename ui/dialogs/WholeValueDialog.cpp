#include "WholeValueDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textbuf.h>
#include <wx/textctrl.h>

#include "MemoEditorStyle.h"

namespace vorn::ui {

namespace {

const wxUniChar kShownNul(0x2400);  // "␀", the symbol for NUL

}  // namespace

WholeValueDialog::WholeValueDialog(wxWindow* parent, const wxString& title, const wxString& text)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      holdsNul_(text.find(wxUniChar('\0')) != wxString::npos) {
    // Filled once made: Windows fails to make an edit box whose first text holds megabytes.
    text_ = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, MemoEditorStyle());
    if (holdsNul_) {
        // The edit box would end the text at its first NUL, and give back that much: the
        // value is shown, each NUL as "␀", and not edited here.
        wxString shown = text;
        shown.Replace(wxString(wxUniChar('\0')), wxString(kShownNul));
        text_->ChangeValue(shown);
        text_->SetEditable(false);
        text_->SetToolTip(wxString::FromUTF8("Значение содержит символ NUL (показан как «␀»): здесь его не изменить"));
    } else {
        text_->ChangeValue(text);
    }
    text_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { edited_ = true; });
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, wxString::FromUTF8("ОК")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("Отмена")));
    buttons->Realize();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(text_, wxSizerFlags(1).Expand().Border());
    sizer->Add(buttons, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM));
    SetSizer(sizer);
    SetSize(FromDIP(wxSize(480, 320)));
    text_->SetFocus();
}

wxString WholeValueDialog::GetValue() const { return wxTextBuffer::Translate(text_->GetValue()); }

void WholeValueDialog::SetValue(const wxString& text) { text_->SetValue(text); }

void WholeValueDialog::TakeTypedText(const wxString& typed) {
    if (holdsNul_) return;
    text_->ChangeValue(typed);
    text_->SetInsertionPointEnd();
    edited_ = true;
}

}  // namespace vorn::ui
