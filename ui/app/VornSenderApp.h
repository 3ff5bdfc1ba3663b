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
    // Not 0 when the end of the session came and the record could not be saved.
    int OnRun() override;
    bool EditsLostAtSessionEnd() const { return editsLost_; }

protected:
    // The user's locale, the application title and the watch on the session's end;
    // everything before the window.
    void PrepareApplication();

private:
    void EndSession();

    bool editsLost_ = false;
};

}  // namespace vorn::ui
