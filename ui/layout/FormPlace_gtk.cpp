// GTK: left to itself, the toolkit shows a window late, once the window manager has told
// it the frame's size; in between it lays the window out at a size of one pixel (GTK
// criticals at every start) and maps it where it was made (0, 0), never moved to the place
// asked. Made at once and moved, the window is mapped at its place and laid out at its
// size; its frame, known only once framed, is then taken back off its size by the window.

#include "FormPlace.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace vorn::ui {

void AskForPlace(wxTopLevelWindow& window, const wxRect& place) {
    window.SetSize(place);
    GtkWidget* widget = window.GetHandle();
    // The toolkit skips the move where the place is where it thinks the window stands
    // (0, 0 on a small screen), and the window manager would then place it as it likes.
    gtk_window_move(GTK_WINDOW(widget), place.x, place.y);
    gtk_widget_realize(widget);
    gdk_window_move(gtk_widget_get_window(widget), place.x, place.y);
}

bool FrameKnownOnlyOnceShown() { return true; }

}  // namespace vorn::ui
