/*
 * Shows the exception being handled in a message box and tells the caller whether it had anything
 * to show.
 */
#include "ErrorBox.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include <exception>

#include "CoreText.h"

namespace vorn::ui {

wxString ErrorBoxText(const wxString& message) {
    // Compares character codes: a letter or a digit is above "." and gets a full stop, while "."
    // and "!" stay as they are.
    if (!message.empty() && message.Last() > wxUniChar('.')) return message + wxS(".");
    return message;
}

wxString CurrentErrorMessage() {
    try {
        // Rethrows the exception being handled, so this must run inside a catch block; with none
        // in flight the program would terminate.
        throw;
    } catch (const std::exception& error) {
        return FromCore(error.what());
    } catch (...) {
        return wxString();
    }
}

bool ShowCurrentError(wxWindow* parent) {
    const wxString message = CurrentErrorMessage();
    if (message.empty()) return false;
    if (!parent && wxTheApp) parent = wxTheApp->GetTopWindow();
    wxMessageDialog box(parent, ErrorBoxText(message), wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(),
                        wxOK | wxICON_ERROR);
    box.ShowModal();
    return true;
}

}  // namespace vorn::ui
