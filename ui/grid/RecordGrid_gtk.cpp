// GTK: the grid as it comes, but for one scroll. Keys it has no action for pass it by.

#include "RecordGrid.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/propgrid/propgrid.h>

namespace vorn::ui {

namespace {

class RecordGrid final : public wxPropertyGrid {
public:
    RecordGrid(wxWindow* parent, const wxString& name)
        : wxPropertyGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name) {}

    void DropHiddenEditors() { DeletePendingObjects(); }

private:
    // A scroll moves every child of the grid, hidden ones too: the editors of the row just
    // left wait hidden until idle time, and GTK complains of each hidden one moved. So a
    // new editor that takes the keys in that time does not scroll the grid; its row was
    // brought into view before it was selected.
    bool ShouldScrollToChildOnFocus(wxWindow* child) override {
        for (const wxWindow* other : GetChildren()) {
            if (!other->IsShown()) return false;
        }
        return wxPropertyGrid::ShouldScrollToChildOnFocus(child);
    }
};

}  // namespace

wxPropertyGrid* CreateRecordGrid(wxWindow* parent, const wxString& name) { return new RecordGrid(parent, name); }

wxPGWindowList NewTextAndButton(wxPropertyGrid& grid, wxPGProperty& row, const wxPoint& pos, const wxSize& size) {
    constexpr int kButtonBorder = 1;  // the grid's own, on GTK
    const wxPoint at(pos.x + size.x, pos.y - kButtonBorder);
    auto* button = new wxButton(grid.GetPanel(), wxID_ANY, wxString::FromUTF8("…"), at,
                                wxSize(wxDefaultCoord, size.y + 2 * kButtonBorder), wxWANTS_CHARS | wxBU_EXACTFIT);
    wxSize shape = button->GetSize();  // square where narrow, at the cell's right end
    if (shape.x < shape.y) {
        shape.x = shape.y;
        button->SetSize(shape);
    }
    button->Move(pos.x + size.x - shape.x, at.y);
    if (row.HasFlag(wxPG_PROP_READONLY) && !row.HasFlag(wxPG_PROP_ACTIVE_BTN)) button->Disable();
    if (row.HasFlag(wxPG_PROP_NOEDITOR)) return wxPGWindowList(nullptr, button);
    const wxString text = row.IsValueUnspecified()
                              ? wxString()
                              : row.GetValueAsString(row.HasFlag(wxPG_PROP_READONLY) ? 0 : wxPG_EDITABLE_VALUE);
    return wxPGWindowList(grid.GenerateEditorTextCtrl(pos, size, text, button, 0, row.GetMaxLength()), button);
}

// GDK holds the grid's window's updates and makes them in one paint when let go.
PaintsHeld::PaintsHeld(wxPropertyGrid& grid) : grid_(grid) {
    if (GdkWindow* window = grid_.GTKGetDrawingWindow()) gdk_window_freeze_updates(window);
}

PaintsHeld::~PaintsHeld() {
    if (GdkWindow* window = grid_.GTKGetDrawingWindow()) gdk_window_thaw_updates(window);
}

void DropHiddenEditors(wxPropertyGrid& grid) {
    if (auto* recordGrid = dynamic_cast<RecordGrid*>(&grid)) recordGrid->DropHiddenEditors();
}

}  // namespace vorn::ui
