/*
 * Builds the dialog for editing multi-line text and hands the text back with the platform's line
 * breaks. The edit box holds the text, and edited_ records whether it has changed since the dialog
 * was filled.
 */
#include "MemoDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textbuf.h>
#include <wx/textctrl.h>

#include "MemoEditorStyle.h"

namespace vorn::ui {

MemoDialog::MemoDialog(wxWindow* parent, const wxString& title, const wxString& text)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    // Filled once made: Windows fails to make an edit box whose first text holds megabytes.
    text_ = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, MemoEditorStyle());
    text_->ChangeValue(text);
    // ChangeValue sends no text event, so filling the box above does not count as an edit.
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

wxString MemoDialog::GetValue() const { return wxTextBuffer::Translate(text_->GetValue()); }

// Unlike ChangeValue, this sends wxEVT_TEXT, so the handler bound in the constructor marks the
// text as edited.
void MemoDialog::SetValue(const wxString& text) { text_->SetValue(text); }

void MemoDialog::ReplaceText(const wxString& typed) {
    text_->ChangeValue(typed);
    text_->SetInsertionPointEnd();
    // Set by hand, as ChangeValue did not raise the event that would set it.
    edited_ = true;
}

}  // namespace vorn::ui
