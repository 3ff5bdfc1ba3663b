// The window's tests run inside the tool's own application object, so that errors
// reach the same error box; the tests run in place of the message loop.

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "TestDeadline.h"
#include "UiTestPlatform.h"
#include "UiTestSupport.h"
#include "VornSenderApp.h"

// Under AddressSanitizer: the font library keeps its caches to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str(), line)
        << func.utf8_string() << ": " << cond.utf8_string() << " " << msg.utf8_string();
}

class UiTestApp final : public vorn::ui::TVornSenderApp {
public:
    bool OnInit() override {
        PrepareApplication();
        SetExitOnFrameDelete(false);
        wxSetAssertHandler(FailOnAssert);
        vorn::test::UnexpectedDialogGuard::Instance().Register();
        return true;
    }
    // An active loop, so that the tests' waits dispatch the toolkit's events on every toolkit.
    int OnRun() override {
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        return RUN_ALL_TESTS();
    }
};

}  // namespace

int main(int argc, char** argv) {
    vorn::test::PrepareTestEnvironment();
    testing::InitGoogleTest(&argc, argv);
    // Listing needs no display (test discovery lists at build time); without one the
    // window's tests skip and the rest still run.
    if (GTEST_FLAG_GET(list_tests) || !vorn::test::HasDisplay()) return RUN_ALL_TESTS();
    testing::UnitTest::GetInstance()->listeners().Append(new vorn::test::TestDeadline(vorn::test::kTestDeadline));
    wxApp::SetInstance(new UiTestApp);
    return wxEntry(argc, argv);
}
