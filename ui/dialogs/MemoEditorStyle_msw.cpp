// Windows: a rich edit box, as the plain one refuses a text of more than 64K characters
// (the toolkit then makes the box anew as a rich one, and fails doing so).

#include "MemoEditorStyle.h"

#include <wx/textctrl.h>

namespace vorn::ui {

long MemoEditorStyle() { return wxTE_MULTILINE | wxTE_DONTWRAP | wxTE_RICH2; }

}  // namespace vorn::ui
