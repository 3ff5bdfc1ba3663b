/*
 * Drives the window as a user would and answers the dialogs it opens. The mouse and key helpers
 * send simulated input, and WaitFor dispatches events until a condition holds, since input takes
 * effect only as events are handled. Two modal hooks take turns: one fails the test at a dialog
 * nobody expected, the other lets dialogs really open. The OnInvoked methods check what a dialog
 * says and give its answer.
 */
#include "UiTestSupport.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>

namespace vorn::test {

namespace {
// Far longer than anything here takes; only there so that a broken test cannot hang the run.
constexpr auto kPatience = std::chrono::seconds(20);
}  // namespace

UnexpectedDialogGuard& UnexpectedDialogGuard::Instance() {
    static UnexpectedDialogGuard guard;
    return guard;
}

int UnexpectedDialogGuard::Enter(wxDialog* dialog) {
    std::string text;
    if (const auto* box = dynamic_cast<const wxMessageDialogBase*>(dialog)) text = box->GetMessage().utf8_string();
    ADD_FAILURE() << "unexpected dialog \"" << dialog->GetTitle().utf8_string() << "\": " << text;
    // Any answer but wxID_NONE becomes ShowModal's result without the dialog opening, so the test
    // goes on instead of waiting for a click.
    return wxID_CANCEL;
}

RealDialogs::RealDialogs(std::function<void(wxDialog*)> seen) : seen_(std::move(seen)) {
    // The guard steps aside while this object lives, or it could cancel the dialogs meant to open.
    // Two of these must not overlap: the first to go would bring the guard back too early for the
    // other.
    UnexpectedDialogGuard::Instance().Unregister();
    Register();
}

RealDialogs::~RealDialogs() {
    Unregister();
    UnexpectedDialogGuard::Instance().Register();
}

int RealDialogs::Enter(wxDialog* dialog) {
    seen_(dialog);
    return wxID_NONE;
}

// A condition that already holds returns true with no event dispatched. Running out of time gives
// false, not a test failure, so the caller has to check the result.
bool WaitFor(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        // With true, a call from inside another yield returns quietly instead of asserting.
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
    return true;
}

void PointAt(wxWindow* window, wxPoint offset) {
    if (offset == wxDefaultPosition) offset = wxPoint(window->GetSize().x / 2, window->GetSize().y / 2);
    const wxPoint target = window->GetScreenPosition() + offset;
    wxUIActionSimulator().MouseMove(target);
    // The pointer has to arrive before a click or press follows. The result is dropped, so if it
    // never arrives the caller still goes on after the full wait.
    WaitFor([&] { return wxGetMousePosition() == target; });
}

wxPoint DragStep(wxPoint from, wxPoint to, int step) {
    // Multiplying before dividing makes the last step, kDragSteps, land exactly on `to`.
    return wxPoint(from.x + (to.x - from.x) * step / kDragSteps, from.y + (to.y - from.y) * step / kDragSteps);
}

void DragWithSimulatedMouse(wxPoint from, wxPoint to) {
    wxUIActionSimulator mouse;
    const auto moveTo = [&](wxPoint at) {
        mouse.MouseMove(at);
        WaitFor([&] { return wxGetMousePosition() == at; });
    };
    moveTo(from);
    mouse.MouseDown();
    for (int step = 1; step <= kDragSteps; ++step) moveTo(DragStep(from, to, step));
    mouse.MouseUp();
}

void ClickOn(wxWindow* window, wxPoint offset) {
    PointAt(window, offset);
    wxUIActionSimulator().MouseClick();
}

void PressKey(int keyCode, int modifiers) { wxUIActionSimulator().Char(keyCode, modifiers); }

void TypeText(const char* text) { wxUIActionSimulator().Text(text); }

int ExpectOkBox::OnInvoked(wxMessageDialog* box) const {
    // With told_ set, the text goes to the caller to check instead of being compared here.
    if (told_)
        *told_ = box->GetMessage().utf8_string();
    else
        EXPECT_EQ(box->GetMessage().utf8_string(), text_);
    EXPECT_EQ(box->GetCaption().utf8_string(), "Vorn Sender");
    EXPECT_EQ(box->GetMessageDialogStyle() & (wxOK | wxCANCEL | wxYES_NO | wxICON_MASK), wxOK | icon_);
    ++*shown_;
    return wxID_OK;
}

int ExpectCloseQuestion::OnInvoked(wxMessageDialog* box) const {
    EXPECT_EQ(box->GetCaption().utf8_string(), "Vorn Sender");
    EXPECT_EQ(box->GetMessage().utf8_string(), "Запись не сохранена. Закрыть окно и потерять изменения?");
    // GTK gives the accelerator back in its own mark.
    const auto label = [](wxString text) { return text.Left(1) == "_" ? "&" + text.Mid(1) : text; };
    EXPECT_EQ(label(box->GetYesLabel()).utf8_string(), "&Закрыть без сохранения");
    EXPECT_EQ(label(box->GetNoLabel()).utf8_string(), "&Не закрывать");
    EXPECT_EQ(box->GetMessageDialogStyle() & wxYES_NO, wxYES_NO);
    return answer_;
}

int ExpectFileChangeQuestion::OnInvoked(wxMessageDialog* box) const {
    EXPECT_EQ(box->GetCaption().utf8_string(), "Vorn Sender");
    EXPECT_EQ(box->GetMessage().utf8_string(),
              "Запись в файле VornSender.ini изменила другая программа после того, как окно её прочитало или "
              "сохранило, а в окне тоже есть изменения. Записать в файл значения окна или взять значения из файла?");
    const auto label = [](wxString text) { return text.Left(1) == "_" ? "&" + text.Mid(1) : text; };
    EXPECT_EQ(label(box->GetYesLabel()).utf8_string(), "&Записать значения окна");
    EXPECT_EQ(label(box->GetNoLabel()).utf8_string(), "&Взять значения из файла");
    EXPECT_EQ(label(box->GetCancelLabel()).utf8_string(), "&Отмена");
    EXPECT_EQ(box->GetMessageDialogStyle() & (wxYES_NO | wxCANCEL), wxYES_NO | wxCANCEL);
    ++*asked_;
    return answer_;
}

int ExpectCalendar::OnInvoked(ui::CalendarDropDown* dropDown) const {
    // An invalid shown_ means that the day the calendar opens on is not checked.
    if (shown_.IsValid()) {
        EXPECT_EQ(dropDown->GetDate().FormatISODate(), shown_.FormatISODate()) << "opened on another day";
    }
    dropDown->SetDate(day_);
    return wxID_OK;
}

int ExpectWholeValueDialog::OnInvoked(ui::WholeValueDialog* dialog) const {
    if (shown_) {
        const std::string value = dialog->GetValue().utf8_string();
        // Compared inside EXPECT_TRUE so that a long value that differs is reported by its size
        // and first 80 bytes, not printed whole.
        EXPECT_TRUE(value == *shown_) << "opened with " << value.size() << " bytes: " << value.substr(0, 80);
    }
    if (text_) dialog->SetValue(wxString::FromUTF8(*text_));
    return answer_;
}

}  // namespace vorn::test
