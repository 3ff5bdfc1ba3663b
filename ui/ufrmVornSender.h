#pragma once
// The tool's one window: the record's rows in a property grid above, the two send
// buttons, the count box and the two status lines in a strip below, and the main
// menu. The handlers hand everything to the MessageSender.

#include <wx/frame.h>
#include <wx/timer.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BatchRun.h"
#include "MessageSender.h"
#include "MonitorLink.h"
#include "MonitorThread.h"
#include "RecordRows.h"

class wxButton;
class wxPanel;
class wxPGProperty;
class wxPropertyGrid;
class wxPropertyGridEvent;
class wxSpinCtrl;
class wxStaticText;
class wxThreadEvent;

namespace vorn::ui {

class TfrmVornSender final : public wxFrame, public RecordRows {
public:
    // `openLink` opens the link to the monitor on the thread that waits for it, once at the
    // first send and again after each wait given up.
    explicit TfrmVornSender(MonitorThread::LinkOpener openLink = [] { return OpenMonitorLink(); });
    ~TfrmVornSender() override;

    std::string RowText(std::string_view key) const override;
    void SetRowText(std::string_view key, std::string text) override;

    // The end of the session: the record is saved as at a close and the window goes; a
    // failed save is told on standard error, as no one is left to answer. False then.
    bool CloseAtSessionEnd();

private:
    struct StripPlace {
        wxWindow* control;
        wxRect formBox;
        wxWindow* rightOf;  // the neighbour it must not overlap, if any
    };

    void CreateMainMenu();
    void CreatePanel1(wxWindow* parent);
    void CreatePanel2(wxWindow* parent);
    wxRect WorkArea() const;
    void KeepWholeWindowOnPlace();
    void NarrowStripToScreen();
    void PlaceDivider();
    int Scaled(int formPixels) const;
    wxRect Scaled(const wxRect& formBox) const;
    void Place(wxWindow* control, const wxRect& formBox, wxWindow* rightOf);
    void FitPlace(const StripPlace& place);
    void FitPanel1();
    void KeepStripWhole();
    void KeepEditorOnItsRow();
    void CommitEdit();
    void ShowOutcome(const SendOutcome& outcome);
    void ShowStatus(const wxString& handleText, const wxString& resultText);
    void StartBatch(std::int32_t count);
    void BeginNextBatchMessage(bool showProgress);
    void SetSendControls(bool enabled);
    void SetRowsReadOnly(bool readOnly);
    void ShowTitle();
    void GoOnWithMessage();
    void MessageDone();
    void GiveUpWait();
    // Escape: the message under way is let finish, or given up once it has lasted kWaitShownAfter.
    void StopSend();
    // A close: the message under way gets what is left of kWaitShownAfter to finish, then is given up.
    void EndSendForClose();
    // Ends the batch and says in one box why, with its counts (once the window stays, at a close).
    void EndBatch(BatchEnd why, const wxString& error = wxString());
    void TellBatchEnd();
    // Who hears what a close has to say: the user, in boxes, or, where no one is left to
    // ask (the end of the session on Linux), standard error.
    enum class CloseHearer { User, StandardError };
    // The one way the window closes: the send under way ended, the open edit committed,
    // another program's change taken in, the record saved, the window destroyed. Nothing
    // where the user kept the window open (only where `canStayOpen`); else whether it saved.
    std::optional<bool> CloseAndSave(CloseHearer hearer, bool canStayOpen);
    bool TakeInFileChanges(bool canCancel, CloseHearer hearer = CloseHearer::User);
    void ReloadFromFile();
    // Once a window, what a save could not keep: a session status list too long for the file.
    void TellWhatASaveLeftOut();
    void MoveBoldCaption(wxPGProperty* focused);

    void FormShow(wxShowEvent& event);
    void FormDestroy(wxCloseEvent& event);
    void FormCharHook(wxKeyEvent& event);
    void N3Click(wxCommandEvent& event);
    void actMsgSendExecute(wxCommandEvent& event);
    void cxButton1Click(wxCommandEvent& event);
    void InspectorDrawCaption(wxPropertyGridEvent& event);
    void InspectorResize(wxSizeEvent& event);
    void Panel1Moved(wxEvent& event);
    void InspectorDividerDragged(wxPropertyGridEvent& event);
    void InspectorPaint(wxPaintEvent& event);
    void InspectorChar(wxKeyEvent& event);
    void InspectorHover(wxMouseEvent& event);
    void InspectorClick(wxMouseEvent& event);
    void MonitorCallEnded(wxThreadEvent& event);
    void WaitLasted(wxTimerEvent& event);

    MonitorThread calls_;
    MessageSender sender_;

    wxPanel* Panel1 = nullptr;
    wxPanel* Panel2 = nullptr;
    wxPropertyGrid* Inspector = nullptr;
    wxButton* btnSendMessage = nullptr;
    wxButton* cxButton1 = nullptr;
    wxStaticText* Label1 = nullptr;
    wxSpinCtrl* sedCount = nullptr;
    wxStaticText* lblWindowHandle = nullptr;
    wxStaticText* lblResult = nullptr;

    std::optional<PendingMessage> pending_;  // the message on its way, of a batch or a single send
    std::optional<BatchRun> batch_;
    wxTimer waitTimer_;  // says the window waits, once a message has lasted kWaitShownAfter
    std::chrono::steady_clock::time_point messageStart_;
    std::chrono::steady_clock::time_point progressShown_;  // a batch's title and labels last set
    bool waitShown_ = false;
    bool singleStopAsked_ = false;
    bool closing_ = false;
    bool statusListNotKeptTold_ = false;
    wxString untoldBatchEnd_;  // kept while the window closes, told if it stays
    long untoldBatchIcon_ = 0;
    wxPGProperty* rowBeforeBatch_ = nullptr;  // selected again when the batch ends
    std::vector<StripPlace> strip_;
    wxPGProperty* boldRow_ = nullptr;
    double scale_ = 1.0;
    int dividerX_ = 0;
    bool editorCheckPending_ = false;
    bool menuOpen_ = false;
    bool loaded_ = false;
    wxRect place_;                      // the window's outer box as first asked
    std::optional<wxSize> placeFrame_;  // the frame's size then, until the window manager's is known
    wxPGProperty* hoverRow_ = nullptr;
    int hoverColumn_ = -1;
};

}  // namespace vorn::ui
