// GTK: the text view takes megabytes as it is.

#include "MemoEditorStyle.h"

#include <wx/textctrl.h>

namespace vorn::ui {

long MemoEditorStyle() { return wxTE_MULTILINE | wxTE_DONTWRAP; }

}  // namespace vorn::ui
