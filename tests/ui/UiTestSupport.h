#pragma once
// What the window's tests share: waiting on the toolkit, real input through the X
// server, and the dialogs they expect.

// Dialogs shown inside wxTEST_DIALOG that were not expected fail the test instead of
// opening an assertion box.
#define wxTEST_DIALOG_HOOK_CLASS vorn::test::FailingModalHook

#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <functional>
#include <optional>
#include <string>

#include "DateTextProperty.h"
#include "WholeValueDialog.h"

namespace vorn::test {

class FailingModalHook : public wxTestingModalHook {
public:
    using wxTestingModalHook::wxTestingModalHook;

protected:
    void ReportFailure(const wxString& message) override { ADD_FAILURE() << message.utf8_string(); }
};

// A dialog that no test expected must not wait for a user who is not there: it fails the
// test and is cancelled before it shows.
class UnexpectedDialogGuard final : public wxModalDialogHook {
public:
    static UnexpectedDialogGuard& Instance();

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}
};

// For a test that lets a dialog really show, `seen` told of it as it opens.
class RealDialogs final : public wxModalDialogHook {
public:
    explicit RealDialogs(std::function<void(wxDialog*)> seen);
    ~RealDialogs() override;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    std::function<void(wxDialog*)> seen_;
};

// Lets the toolkit run until `done` holds; false if it never does (a hang guard, not a time limit).
bool WaitFor(const std::function<bool()>& done);

// Real input, through the X server.
void PointAt(wxWindow* window, wxPoint offset = wxDefaultPosition);  // default: the middle
void ClickOn(wxWindow* window, wxPoint offset = wxDefaultPosition);
// Where a drag from `from` to `to` is at its `step`th of kDragSteps moves.
constexpr int kDragSteps = 10;
wxPoint DragStep(wxPoint from, wxPoint to, int step);
// A drag with the left button by the toolkit's simulated mouse, each move waited for.
void DragWithSimulatedMouse(wxPoint from, wxPoint to);
void PressKey(int keyCode, int modifiers = wxMOD_NONE);
void TypeText(const char* text);

template <typename Control>
Control* Component(wxWindow* form, const char* name) {
    auto* control = dynamic_cast<Control*>(wxWindow::FindWindowByName(wxString::FromUTF8(name), form));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// A box of the tool's with an OK button, this exact text and this icon; or, with `told`,
// any text, kept there for the test to read.
class ExpectOkBox : public wxExpectModalBase<wxMessageDialog, ExpectOkBox> {
public:
    ExpectOkBox(std::string text, long icon, int* shown, std::string* told = nullptr)
        : text_(std::move(text)), icon_(icon), shown_(shown), told_(told) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override;

private:
    std::string text_;
    long icon_;
    int* shown_;  // counts the boxes shown
    std::string* told_;
};

// The tool's error box, with this exact text.
inline ExpectOkBox ExpectErrorBox(std::string text, int* shown) { return {std::move(text), wxICON_ERROR, shown}; }

// The box at the end of a batch: why it ended, then its counts.
inline std::string BatchEndText(const std::string& reason, int sent, int count, int answered, int notAnswered,
                                int noMonitor) {
    return reason + "\n\nОтправлено сообщений: " + std::to_string(sent) + " из " + std::to_string(count) +
           "\nС ответом монитора: " + std::to_string(answered) + "\nБез ответа: " + std::to_string(notAnswered) +
           "\nМонитор не найден: " + std::to_string(noMonitor);
}
inline ExpectOkBox ExpectBatchEndBox(std::string text, long icon, int* shown) { return {std::move(text), icon, shown}; }
// The same box, whatever its counts: its text kept in `told`.
inline ExpectOkBox ExpectAnyBatchEndBox(long icon, int* shown, std::string* told) { return {{}, icon, shown, told}; }

// The question after a failed save at close, answered with wxID_YES (close) or wxID_NO.
class ExpectCloseQuestion : public wxExpectModalBase<wxMessageDialog, ExpectCloseQuestion> {
public:
    explicit ExpectCloseQuestion(int answer) : answer_(answer) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override;

private:
    int answer_;
};

// The question where another program changed the file's record while the window's rows
// were edited too, answered with wxID_YES (the window's values), wxID_NO (the file's) or
// wxID_CANCEL; `asked` counts the questions.
class ExpectFileChangeQuestion : public wxExpectModalBase<wxMessageDialog, ExpectFileChangeQuestion> {
public:
    ExpectFileChangeQuestion(int answer, int* asked) : answer_(answer), asked_(asked) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override;

private:
    int answer_;
    int* asked_;
};

// The date row's calendar: picks `day`, after checking that it opened on `shown` (if valid).
class ExpectCalendar : public wxExpectModalBase<ui::CalendarDropDown, ExpectCalendar> {
public:
    explicit ExpectCalendar(wxDateTime day, wxDateTime shown = wxDateTime()) : day_(day), shown_(shown) {}

protected:
    int OnInvoked(ui::CalendarDropDown* dropDown) const override;

private:
    wxDateTime day_;
    wxDateTime shown_;
};

// The dialog that edits a value whole: replaces the text with `text` (if given: none is
// "ОК" with nothing edited), after checking that it opened with `shown` (if given), and
// closes with `answer`.
class ExpectWholeValueDialog : public wxExpectModalBase<ui::WholeValueDialog, ExpectWholeValueDialog> {
public:
    explicit ExpectWholeValueDialog(std::optional<std::string> text, std::optional<std::string> shown = std::nullopt,
                                    int answer = wxID_OK)
        : text_(std::move(text)), shown_(std::move(shown)), answer_(answer) {}

protected:
    int OnInvoked(ui::WholeValueDialog* dialog) const override;

private:
    std::optional<std::string> text_;
    std::optional<std::string> shown_;
    int answer_;
};

}  // namespace vorn::test
