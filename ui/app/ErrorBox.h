#pragma once
// How the tool shows an error: its message in a box titled with the application
// title, with an error icon and an OK button.

#include <wx/string.h>

#include <exception>

class wxWindow;

namespace vorn::ui {

// The message as shown: a full stop is added when the last character's code is above
// that of the full stop.
wxString ErrorBoxText(const wxString& message);

// An error as the window says it: its message, made into a sentence by ErrorBoxText, and
// for a failed write to the settings file, on a line of its own, why in Russian and the
// file's full path.
wxString ErrorText(const std::exception& error);

// To be called while an exception is being handled: its ErrorText, empty for an exception
// that carries no message (not a std::exception).
wxString CurrentErrorMessage();

// To be called while an exception is being handled: shows it and gives true, or gives
// false for an exception that carries no message.
bool ShowCurrentError(wxWindow* parent = nullptr);

}  // namespace vorn::ui
