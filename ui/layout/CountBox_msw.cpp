// wxMSW makes the box's number when it loses the keys, from a text that fits a long; this
// handler comes before the toolkit's own and leaves it a text the batch reads the same way.

#include "CountBox.h"

#include <wx/spinctrl.h>

#include "CoreText.h"
#include "MessageSender.h"

namespace vorn::ui {

void ReadTextAsCount(wxSpinCtrl& box) {
    box.Bind(wxEVT_KILL_FOCUS, [&box](wxFocusEvent& event) {
        if (!ReadCount(ToCore(box.GetTextValue()))) box.SetValue(0);
        event.Skip();
    });
}

}  // namespace vorn::ui
