// Linux: the signals through GLib's main loop, so that `end` runs on the window's thread
// between events, never inside a handler that the signal interrupted.

#include "SessionEnd.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <csignal>
#include <vector>

#include "WholeValueDialog.h"

namespace vorn::ui {

namespace {

// The dialogs shown modally, innermost last: wx's own and the native message boxes alike.
class OpenDialogs final : public wxModalDialogHook {
public:
    std::vector<wxDialog*> dialogs;

protected:
    int Enter(wxDialog* dialog) override {
        dialogs.push_back(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override { std::erase(dialogs, dialog); }
};

OpenDialogs& Dialogs() {
    static OpenDialogs dialogs;
    return dialogs;
}

std::function<void()>& EndAction() {
    static std::function<void()> end;
    return end;
}

// Ends the innermost dialog: the dialog that edits a value whole with "ОК", so that what
// was typed there is kept as an open editor's text is, every other one cancelled. A native
// message box runs GTK's own loop, which ends on a response; the others run wx's.
void End(wxDialog* dialog) {
    if (dialog->IsModal()) {
        dialog->EndModal(dynamic_cast<WholeValueDialog*>(dialog) ? wxID_OK : wxID_CANCEL);
        return;
    }
    auto* widget = static_cast<GtkWidget*>(dialog->GetHandle());
    if (widget && GTK_IS_DIALOG(widget)) gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
}

// Once the dialogs' loops have returned, the end runs in the main loop.
void EndWhenNoDialogIsOpen() {
    if (!Dialogs().dialogs.empty()) {
        End(Dialogs().dialogs.back());
        wxTheApp->CallAfter(&EndWhenNoDialogIsOpen);
        return;
    }
    if (EndAction()) EndAction()();
}

gboolean OnSignal(gpointer) {
    EndWhenNoDialogIsOpen();
    return G_SOURCE_CONTINUE;
}

}  // namespace

void WatchSessionEnd(std::function<void()> end) {
    EndAction() = std::move(end);
    static bool watching = false;
    if (watching) return;
    watching = true;
    Dialogs().Register();
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) g_unix_signal_add(signal, OnSignal, nullptr);
}

}  // namespace vorn::ui
