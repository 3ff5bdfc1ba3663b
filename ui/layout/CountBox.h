#pragma once
// The count box reads its text as a batch does: a whole number of 32 bits, anything else
// 0. The toolkits would otherwise make their own number of it when the box loses the keys
// (GTK clamps "5000000000" to 2147483647 before the batch reads it, and wxMSW turns it into
// -2147483648), so that the box and the batch would not agree on what was typed. One
// implementation file per toolkit; CMake picks it.

class wxSpinCtrl;

namespace vorn::ui {

void ReadTextAsCount(wxSpinCtrl& box);

}  // namespace vorn::ui
