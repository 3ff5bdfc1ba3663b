/*
 * Turns a caught exception into Russian text for the user and shows it in a modal box.
 * ShowCurrentError calls CurrentErrorMessage, which rethrows the exception in flight to learn its
 * type; ErrorText then builds the text, adding a reason and a path for a FileWriteError. An empty
 * text means there is nothing to show, and the caller keeps the exception.
 */
#include "ErrorBox.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include <exception>

#include "CoreText.h"
#include "FileWriteError.h"

namespace vorn::ui {

// The test compares character codes: a letter, a digit or "?" gets the full stop, while "!", ")"
// and "." lie at or below it and get none.
wxString ErrorBoxText(const wxString& message) {
    if (!message.empty() && message.Last() > wxUniChar('.')) return message + wxS(".");
    return message;
}

namespace {

const char* RussianReason(WriteReason reason) {
    switch (reason) {
        case WriteReason::NoPermission: return "нет прав на запись в файл или его папку";
        case WriteReason::ReadOnlyFile: return "файл только для чтения";
        case WriteReason::DiskFull: return "нет места на диске";
        case WriteReason::FolderGone: return "папки нет (её удалили или переименовали?)";
        case WriteReason::InUse: return "файл занят другой программой";
        case WriteReason::ValueTooLong: return "значение длиннее, чем файл настроек может хранить";
        case WriteReason::NotInFileEncoding: return "значение не помещается в кодировку файла (UTF-16)";
        case WriteReason::Other: break;
    }
    // Null makes ErrorText fall back to the general words and the system's own text.
    return nullptr;
}

}  // namespace

wxString ErrorText(const std::exception& error) {
    const wxString sentence = ErrorBoxText(FromCore(error.what()));
    const auto* writeError = dynamic_cast<const FileWriteError*>(&error);
    if (!writeError) return sentence;
    const WriteFailure& failure = writeError->Failure();
    const char* reason = RussianReason(failure.reason);
    std::string why = reason ? reason : "ошибка системы";
    if (!reason && !failure.systemText.empty()) why += " (" + failure.systemText + ")";
    return sentence + wxS("\n") + FromCore("Причина: " + why + ". Файл: " + writeError->FullPath());
}

wxString CurrentErrorMessage() {
    try {
        // Needs an exception being handled: a bare throw without one ends the program.
        throw;
    } catch (const std::exception& error) {
        return ErrorText(error);
    } catch (...) {
        return wxString();
    }
}

bool ShowCurrentError(wxWindow* parent) {
    const wxString text = CurrentErrorMessage();
    if (text.empty()) return false;
    // Without a parent the box belongs to the main window, so it is modal to that window.
    if (!parent && wxTheApp) parent = wxTheApp->GetTopWindow();
    wxMessageDialog box(parent, text, wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(), wxOK | wxICON_ERROR);
    box.ShowModal();
    return true;
}

}  // namespace vorn::ui
