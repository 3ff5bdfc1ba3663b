#pragma once
// The application: its title, the main window, and the one place where errors are
// caught and shown.

#include <wx/app.h>

namespace vorn::ui {

class TVornSenderApp : public wxApp {
public:
    // Tells the toolkit what to skip before it starts.
    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
    // An error ends only the command that raised it: it is shown and the tool goes on.
    bool OnExceptionInMainLoop() override;

protected:
    // The user's locale and the application title; everything before the window.
    void PrepareApplication();
};

}  // namespace vorn::ui
