// GTK turns the spin button's text into its number through the "input" signal, on every
// way the text is taken (the keys leaving it, Enter, its arrows); the last handler's answer
// stands, and this one is connected after the toolkit's own.

#include "CountBox.h"

#include <gtk/gtk.h>
#include <wx/spinctrl.h>

#include "MessageSender.h"

namespace vorn::ui {

namespace {

gint TakeAsCount(GtkSpinButton* spin, gdouble* value, gpointer) {
    *value = ParseCount(gtk_entry_get_text(GTK_ENTRY(spin)));
    return TRUE;
}

}  // namespace

void ReadTextAsCount(wxSpinCtrl& box) { g_signal_connect(box.GetHandle(), "input", G_CALLBACK(TakeAsCount), nullptr); }

}  // namespace vorn::ui
