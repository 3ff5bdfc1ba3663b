#include "ufrmVornSender.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/propgrid/propgrid.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <exception>
#include <iostream>

#include "ApplicationTitle.h"
#include "CoreText.h"
#include "ErrorBox.h"
#include "CatalogueRows.h"
#include "CountBox.h"
#include "StatusTexts.h"
#include "FormClient.h"
#include "FormPlace.h"
#include "LeastSize.h"
#include "GridDivider.h"
#include "RecordGrid.h"
#include "MenuKey.h"
#include "ProgramIcon.h"
#include "RowKeys.h"
#include "ScreenPlace.h"
#include "StripLayout.h"
#include "StripLook.h"
#include "ValueTip.h"
#include "WindowNesting.h"

namespace vorn::ui {

namespace {

enum : int { ID_actMsgSend = wxID_HIGHEST + 1, ID_N3, ID_About, ID_MonitorCall };

const wxRect kFormPlace(321, 313, 1012, 557);  // the window's outer box
constexpr int kPanel1Height = 41;
constexpr int kDividerX = 806;
constexpr int kValuesAtLeast = 160;  // the value column's room, kept whatever the window's size
constexpr int kCellMargin = 8;       // the grid's room around a cell's text
constexpr int kStripMargin = 8;      // the strip's left margin, kept right of its last control too
// A message is waited for this long before the window says that it waits for the monitor
// (and a single send's buttons are disabled: a monitor that answers at once changes
// nothing on the screen); a stop or a close waits for it no longer.
constexpr std::chrono::milliseconds kWaitShownAfter{500};
// A batch shows its progress (the title, the labels) at most this often: set for each
// message they would cost more than the message, and no one reads faster.
constexpr std::chrono::milliseconds kShowProgressEvery{50};

const wxString& SendCaption() {
    static const wxString caption = wxString::FromUTF8("&Послать сообщение");
    return caption;
}

// Asked where another program changed the file's record while the window's rows were
// edited too: whose values the file is to hold. Without `canCancel` (the end of the
// session) the command goes on either way.
enum class FileAnswer { WriteWindows, TakeFiles, Cancel };
FileAnswer AskWhoseValues(wxWindow* parent, bool canCancel) {
    wxMessageDialog question(
        parent,
        wxString::FromUTF8("Запись в файле VornSender.ini изменила другая программа после того, как окно её прочитало "
                           "или сохранило, а в окне тоже есть изменения. Записать в файл значения окна или взять "
                           "значения из файла?"),
        wxString::FromUTF8(kApplicationTitle), (canCancel ? wxYES_NO | wxCANCEL : wxYES_NO) | wxICON_WARNING);
    const wxString writeWindows = wxString::FromUTF8("&Записать значения окна");
    const wxString takeFiles = wxString::FromUTF8("&Взять значения из файла");
    if (canCancel)
        question.SetYesNoCancelLabels(writeWindows, takeFiles, wxString::FromUTF8("&Отмена"));
    else
        question.SetYesNoLabels(writeWindows, takeFiles);
    switch (question.ShowModal()) {
        case wxID_YES: return FileAnswer::WriteWindows;
        case wxID_NO: return FileAnswer::TakeFiles;
        default: return canCancel ? FileAnswer::Cancel : FileAnswer::WriteWindows;
    }
}

// Told once a window: the session status row's list was too long to keep beside the record.
void TellStatusListNotKept(wxWindow* parent) {
    wxMessageDialog box(parent,
                        wxString::FromUTF8("Список в поле «dwSessionStatus» длиннее, чем файл настроек может хранить: "
                                           "запись сохранена, а сам список — нет. После перезапуска в поле будет "
                                           "только значение записи."),
                        wxString::FromUTF8(kApplicationTitle), wxOK | wxICON_WARNING);
    box.ShowModal();
}

// Asked when the save at close has failed: the edits are dropped only when the user says so.
bool ConfirmCloseWithoutSaving(wxWindow* parent) {
    wxMessageDialog question(parent, wxString::FromUTF8("Запись не сохранена. Закрыть окно и потерять изменения?"),
                             wxString::FromUTF8(kApplicationTitle), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    question.SetYesNoLabels(wxString::FromUTF8("&Закрыть без сохранения"), wxString::FromUTF8("&Не закрывать"));
    return question.ShowModal() == wxID_YES;
}

}  // namespace

TfrmVornSender::TfrmVornSender(MonitorThread::LinkOpener openLink)
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(kApplicationTitle), wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE, wxS("frmVornSender")),
      calls_(std::move(openLink), [this] { wxQueueEvent(this, new wxThreadEvent(wxEVT_THREAD, ID_MonitorCall)); }),
      sender_(calls_, [] { return OpenSettingsStore(); }),
      waitTimer_(this) {
    scale_ = LayoutScale(*this);
    place_ = FitIntoArea(Scaled(kFormPlace), WorkArea());
    AskForPlace(*this, place_);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    SetProgramIcon(*this);
    CreateMainMenu();
    wxWindow* client = CreateFormClient(*this);
    CreatePanel1(client);  // first, so that the tab order runs through the strip before the grid
    CreatePanel2(client);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(Panel2, wxSizerFlags(1).Expand());
    sizer->Add(Panel1, wxSizerFlags(0).Expand());
    client->SetSizer(sizer);
    Layout();
    client->Layout();
    dividerX_ = Scaled(kDividerX);
    PlaceDivider();
    // Where the strip's controls are measured at once (Windows), a screen too narrow for
    // the strip is seen here; GTK measures them, and narrows, once shown.
    if (!StripMeasuredWhenShown()) NarrowStripToScreen();
    KeepStripWhole();
    HoldLeastSizeOnScreen(*this);

    Bind(wxEVT_SHOW, &TfrmVornSender::FormShow, this);
    if (FrameKnownOnlyOnceShown()) placeFrame_ = GetSize() - GetClientSize();
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        KeepWholeWindowOnPlace();
        KeepStripWhole();
    });
    Bind(wxEVT_CLOSE_WINDOW, &TfrmVornSender::FormDestroy, this);
    Bind(wxEVT_CHAR_HOOK, &TfrmVornSender::FormCharHook, this);
    Bind(wxEVT_THREAD, &TfrmVornSender::MonitorCallEnded, this, ID_MonitorCall);
    Bind(wxEVT_TIMER, &TfrmVornSender::WaitLasted, this);
    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
        event.Skip();
        menuOpen_ = true;
    });
    Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& event) {
        event.Skip();
        menuOpen_ = false;
    });
    Bind(wxEVT_MENU, &TfrmVornSender::actMsgSendExecute, this, ID_actMsgSend);
    Bind(wxEVT_BUTTON, &TfrmVornSender::actMsgSendExecute, this, ID_actMsgSend);
    Bind(wxEVT_MENU, &TfrmVornSender::N3Click, this, ID_N3);
    cxButton1->Bind(wxEVT_BUTTON, &TfrmVornSender::cxButton1Click, this);
    Inspector->Bind(wxEVT_PG_SELECTED, &TfrmVornSender::InspectorDrawCaption, this);
    Inspector->Bind(wxEVT_SIZE, &TfrmVornSender::InspectorResize, this);
    Panel1->Bind(wxEVT_SIZE, &TfrmVornSender::Panel1Moved, this);
    Panel1->Bind(wxEVT_MOVE, &TfrmVornSender::Panel1Moved, this);
    Inspector->Bind(wxEVT_PG_COL_DRAGGING, &TfrmVornSender::InspectorDividerDragged, this);
    Inspector->Bind(wxEVT_PG_COL_END_DRAG, &TfrmVornSender::InspectorDividerDragged, this);
    Inspector->Bind(wxEVT_PAINT, &TfrmVornSender::InspectorPaint, this);
    Inspector->Bind(wxEVT_CHAR, &TfrmVornSender::InspectorChar, this);
    Inspector->Bind(wxEVT_MOTION, &TfrmVornSender::InspectorHover, this);
    Inspector->Bind(wxEVT_LEFT_DOWN, &TfrmVornSender::InspectorClick, this);
}

// The grid clears its selection as it goes and would paint a window being torn down
// (a crash under GTK, seen after quick moves between rows); frozen, it draws no more.
// A call still waiting for the monitor tells this window nothing more.
TfrmVornSender::~TfrmVornSender() {
    calls_.GiveUp();
    Inspector->Freeze();
}

void TfrmVornSender::CreateMainMenu() {
    auto* menu = new wxMenu;
    menu->Append(ID_actMsgSend, SendCaption());
    menu->Append(ID_N3, wxString::FromUTF8("&Выход"));
    auto* help = new wxMenu;
    help->Append(ID_About, wxString::FromUTF8("О программе..."));  // has no command
    auto* MainMenu = new wxMenuBar;
    MainMenu->Append(menu, wxString::FromUTF8("Меню"));
    MainMenu->Append(help, wxString::FromUTF8("Помощь"));
    SetMenuBar(MainMenu);
}

void TfrmVornSender::CreatePanel1(wxWindow* parent) {
    Panel1 = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxS("Panel1"));
    Panel1->SetMinSize(wxSize(-1, Scaled(kPanel1Height)));
    Panel1->SetFont(StripFont());

    // The form sizes the buttons; the toolkit's default button is taller than the strip has room for.
    const long buttonStyle = wxBU_EXACTFIT;
    btnSendMessage = new wxButton(Panel1, ID_actMsgSend, SendCaption(), wxDefaultPosition, wxDefaultSize, buttonStyle,
                                  wxDefaultValidator, wxS("btnSendMessage"));
    cxButton1 = new wxButton(Panel1, wxID_ANY, SendCaption(), wxDefaultPosition, wxDefaultSize, buttonStyle,
                             wxDefaultValidator, wxS("cxButton1"));
    // The two share their caption; the tip tells them apart.
    btnSendMessage->SetToolTip(wxString::FromUTF8("Послать одно сообщение"));
    cxButton1->SetToolTip(wxString::FromUTF8("Послать пачку сообщений, столько, сколько указано в поле «Кол-во:»"));
    Label1 = new wxStaticText(Panel1, wxID_ANY, wxString::FromUTF8("Кол-во:"), wxDefaultPosition, wxDefaultSize, 0,
                              wxS("Label1"));
    sedCount = new wxSpinCtrl(Panel1, wxID_ANY, wxS("1"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, INT_MIN,
                              INT_MAX, 1, wxS("sedCount"));
    ReadTextAsCount(*sedCount);
    lblWindowHandle = new wxStaticText(Panel1, wxID_ANY, FromCore(kWindowHandleCaption), wxDefaultPosition,
                                       wxDefaultSize, 0, wxS("lblWindowHandle"));
    lblResult = new wxStaticText(Panel1, wxID_ANY, FromCore(kResultCaption), wxDefaultPosition, wxDefaultSize, 0,
                                 wxS("lblResult"));

    Place(btnSendMessage, wxRect(8, 8, 137, 25), nullptr);
    Place(cxButton1, wxRect(192, 8, 225, 25), btnSendMessage);
    Place(Label1, wxRect(424, 15, 0, 0), cxButton1);
    Place(sedCount, wxRect(464, 11, 121, 21), Label1);
    Place(lblWindowHandle, wxRect(672, 8, 0, 0), sedCount);
    Place(lblResult, wxRect(672, 24, 0, 0), sedCount);
}

void TfrmVornSender::CreatePanel2(wxWindow* parent) {
    Panel2 = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxS("Panel2"));
    Inspector = CreateRecordGrid(Panel2, wxS("Inspector"));
    AddCatalogueRows(*Inspector);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(Inspector, wxSizerFlags(1).Expand());
    Panel2->SetSizer(sizer);
}

// The screen less its panels. Where the toolkit's pixel is more than one of the screen's,
// it rounds the window manager's frame down (a border of one screen pixel counts as none),
// so one pixel is kept free at the right and bottom for it.
wxRect TfrmVornSender::WorkArea() const {
    wxRect area = wxDisplay(this).GetClientArea();
    if (GetContentScaleFactor() > 1.0) area.SetSize(area.GetSize() - wxSize(1, 1));
    return area;
}

// The form's geometry is laid out at 96 dots per inch; the window's is the form's, scaled.
int TfrmVornSender::Scaled(int formPixels) const { return static_cast<int>(std::lround(formPixels * scale_)); }

wxRect TfrmVornSender::Scaled(const wxRect& formBox) const {
    return wxRect(Scaled(formBox.x), Scaled(formBox.y), Scaled(formBox.width), Scaled(formBox.height));
}

void TfrmVornSender::Place(wxWindow* control, const wxRect& formBox, wxWindow* rightOf) {
    strip_.push_back({control, Scaled(formBox), rightOf});
    FitPlace(strip_.back());
}

void TfrmVornSender::FitPlace(const StripPlace& place) {
    place.control->InvalidateBestSize();
    const int leftLimit = place.rightOf ? place.rightOf->GetRect().GetRight() + 1 : 0;
    place.control->SetSize(StripBox(place.formBox, place.control->GetBestSize(), Scaled(kPanel1Height), leftLimit));
}

// Again when shown, where the toolkit measures the controls in their own font only then.
void TfrmVornSender::FitPanel1() {
    for (const StripPlace& place : strip_) FitPlace(place);
    NarrowStripToScreen();
    KeepStripWhole();
}

// On a screen narrower than the strip, the gaps between its controls give way, so that
// the labels at its end still show whole.
void TfrmVornSender::NarrowStripToScreen() {
    std::vector<wxRect> boxes;
    std::vector<int> leastWidths;
    for (const StripPlace& place : strip_) {
        boxes.push_back(place.control->GetRect());
        leastWidths.push_back(std::min(boxes.back().width, place.control->GetBestSize().x));
    }
    const int width = WorkArea().width - (GetSize() - GetClientSize()).x;
    const std::vector<wxRect> narrowed = NarrowStrip(boxes, leastWidths, width, Scaled(kStripMargin));
    for (std::size_t i = 0; i < strip_.size(); ++i) {
        if (narrowed[i] != boxes[i]) strip_[i].control->SetSize(narrowed[i]);
    }
}

// Where the window manager frames the window only once it is shown (X), the window grew
// by the frame: the frame is taken off once, so that the whole window stands at its place.
// Nothing to do where the frame was known from the start (a later change of it, moving to
// a screen of another scale, say, must not send the window back to its first place).
void TfrmVornSender::KeepWholeWindowOnPlace() {
    if (!placeFrame_ || IsMaximized() || IsFullScreen() || GetSize() - GetClientSize() == *placeFrame_) return;
    placeFrame_.reset();
    // After the toolkit has finished growing the window by the frame.
    CallAfter([this] {
        if (!IsMaximized() && !IsFullScreen()) SetSize(place_);
    });
}

// The window never gets narrower than the strip, nor lower than the strip and a few rows.
void TfrmVornSender::KeepStripWhole() {
    int right = 0;
    for (const StripPlace& place : strip_) right = std::max(right, place.control->GetRect().GetRight() + 1);
    constexpr int kRowsAtLeast = 3;
    const wxSize least(right + Scaled(kStripMargin), Scaled(kPanel1Height) + kRowsAtLeast * Inspector->GetRowHeight());
    // Never more than the work area holds, the window manager's frame included, even
    // where the strip cannot show whole there. The frame's size is known only once the
    // window manager has framed the window, so this is asked again at each resize.
    const wxSize frame = GetSize() - GetClientSize();
    const wxSize area = WorkArea().GetSize();
    SetMinSize(wxSize(std::min(least.x + frame.x, area.x), std::min(least.y + frame.y, area.y)));
}

// What the user sees in an open editor is what is sent and saved.
void TfrmVornSender::CommitEdit() { Inspector->CommitChangesFromEditor(); }

// The grid has no hook for drawing one caption, so the bold moves with the selection. The
// two rows are drawn again with the grid's next paint: asking the grid to refresh a
// selected row would make its editor anew and paint at once, twice in every move.
void TfrmVornSender::MoveBoldCaption(wxPGProperty* focused) {
    const auto redraw = [this](const wxPGProperty* row) {
        wxRect box = Inspector->GetPropertyRect(row, row);
        box.SetPosition(Inspector->CalcScrolledPosition(box.GetPosition()));
        Inspector->RefreshRect(box, false);
    };
    if (boldRow_ && boldRow_ != focused) {
        boldRow_->GetCell(0).SetFont(wxNullFont);
        redraw(boldRow_);
    }
    boldRow_ = focused;
    if (focused) {
        focused->GetCell(0).SetFont(Inspector->GetFont().Bold());
        redraw(focused);
    }
}

std::string TfrmVornSender::RowText(std::string_view key) const { return GetRowText(*Inspector, key); }

void TfrmVornSender::SetRowText(std::string_view key, std::string text) {
    ui::SetRowText(*Inspector, key, std::move(text));
}

void TfrmVornSender::ShowOutcome(const SendOutcome& outcome) {
    ShowStatus(FromCore(WindowHandleText(outcome.handle)), FromCore(ResultText(outcome)));
}

void TfrmVornSender::ShowStatus(const wxString& handleText, const wxString& resultText) {
    const wxSize before(lblWindowHandle->GetSize().x, lblResult->GetSize().x);
    lblWindowHandle->SetLabelText(handleText);
    lblResult->SetLabelText(resultText);
    if (wxSize(lblWindowHandle->GetBestSize().x, lblResult->GetBestSize().x) == before) return;
    // A longer answer: the strip is fitted again, and a window at its least size grows
    // to show it whole.
    FitPanel1();
    wxSize size = GetSize();
    size.IncTo(GetMinSize());
    if (size != GetSize()) SetSize(size);
}

// The record is loaded at the first show only: a later show (a restore, a hide and show)
// must not drop what was typed since.
void TfrmVornSender::FormShow(wxShowEvent& event) {
    event.Skip();
    if (!event.IsShown() || loaded_) return;
    loaded_ = true;
    if (StripMeasuredWhenShown()) FitPanel1();
    sender_.LoadMessageInfo(*this);
    Inspector->SetFocus();
    wxPGProperty* first = Inspector->GetIterator(wxPG_ITERATE_VISIBLE).GetProperty();
    Inspector->SelectProperty(first);  // sends no selection event
    MoveBoldCaption(first);
}

// A scroll or a resize can move the rows under an open editor without moving it; what
// is typed must never go into a row other than the one the editor stands beside. So
// after the grid is drawn, an editor that has left its row is committed and made anew
// at its row's place, with the keys it had.
void TfrmVornSender::KeepEditorOnItsRow() {
    editorCheckPending_ = false;
    wxPGProperty* row = Inspector->GetSelection();
    const wxWindow* editor = Inspector->GetEditorControl();
    if (!row || !editor) return;
    const wxRect box = editor->GetRect();
    if (Inspector->HitTest(wxPoint(box.x + box.width / 2, box.y + box.height / 2)).GetProperty() == row) return;
    const bool hadKeys = IsInside(FindFocus(), editor);
    CommitEdit();
    Inspector->ClearSelection();
    Inspector->SelectProperty(row, hadKeys);
}

// The window's end, by the menu or by closing it: the record is saved before any
// control goes. A close never waits long for the monitor: the message under way is
// given up, and the record saved all the same.
void TfrmVornSender::FormDestroy(wxCloseEvent& event) {
    if (!CloseAndSave(CloseHearer::User, event.CanVeto())) event.Veto();
}

bool TfrmVornSender::CloseAtSessionEnd() { return CloseAndSave(CloseHearer::StandardError, false).value_or(false); }

std::optional<bool> TfrmVornSender::CloseAndSave(CloseHearer hearer, bool canStayOpen) {
    const bool askUser = hearer == CloseHearer::User;
    // The batch the close stopped is told of once the window stays.
    const auto stayOpen = [this]() -> std::optional<bool> {
        closing_ = false;
        TellBatchEnd();
        return std::nullopt;
    };
    EndSendForClose();
    CommitEdit();
    if (!TakeInFileChanges(canStayOpen, hearer)) return stayOpen();
    bool saved = true;
    try {
        sender_.SaveMessageInfo(smSingle, *this);
        if (askUser)
            TellWhatASaveLeftOut();
        else if (sender_.TakeStatusListNotKept())
            std::cerr << kApplicationTitle
                      << ": список в поле «dwSessionStatus» слишком длинный для файла настроек и не сохранён"
                      << std::endl;
    } catch (...) {
        saved = false;
        if (askUser) {
            closing_ = false;
            if (!ShowCurrentError(this)) throw;
            if (canStayOpen && !ConfirmCloseWithoutSaving(this)) return stayOpen();
        } else {
            const wxString message = CurrentErrorMessage();
            if (message.empty()) throw;
            std::cerr << kApplicationTitle << ": " << ToCore(message) << std::endl;
        }
    }
    Destroy();
    return saved;
}

// Tab never leaves the grid by itself: the edit is committed and the focus moves on.
void TfrmVornSender::FormCharHook(wxKeyEvent& event) {
    if (pending_ && event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) return StopSend();
    if (batch_) {
        // A batch takes no key but Escape, and the menu's (to close).
        if (!HandleMenuKey(*this, event)) event.Skip();
        return;
    }
    if (HandleMenuKey(*this, event)) return;
    // While a menu is open the keys are the menu's, whatever control had them before.
    if (!menuOpen_ && HandleRowKey(*Inspector, event)) return;
    if (event.GetKeyCode() != WXK_TAB || event.HasModifiers() || !IsInside(FindFocus(), Inspector)) {
        event.Skip();
        return;
    }
    CommitEdit();
    Inspector->Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
}

void TfrmVornSender::N3Click(wxCommandEvent&) { Close(); }

// Another program's change to the file's record is never undone unasked: with no edits of
// its own since it last loaded or saved, the window takes the file's values; with edits,
// the user says whose values the file is to hold. Where no one is left to ask (the end of
// the session), the window's values are written and standard error says so. False: the
// command goes no further.
bool TfrmVornSender::TakeInFileChanges(bool canCancel, CloseHearer hearer) {
    if (!loaded_) return true;
    switch (sender_.CompareWithFile(*this)) {
        case MessageSender::FileChange::None: return true;
        case MessageSender::FileChange::OnDisk: break;
        case MessageSender::FileChange::OnBothSides:
            if (hearer == CloseHearer::StandardError) {
                std::cerr << kApplicationTitle
                          << ": запись в файле изменила другая программа; в файл записаны значения окна" << std::endl;
                return true;
            }
            switch (AskWhoseValues(this, canCancel)) {
                case FileAnswer::WriteWindows: return true;
                case FileAnswer::Cancel: return false;
                case FileAnswer::TakeFiles: break;
            }
            break;
    }
    ReloadFromFile();
    return true;
}

void TfrmVornSender::ReloadFromFile() {
    sender_.LoadMessageInfo(*this);
    Inspector->RefreshEditor();  // the row under an open editor shows the file's value too
}

// Saved at once; the monitor is looked up and notified while the window takes its events.
void TfrmVornSender::actMsgSendExecute(wxCommandEvent&) {
    if (pending_) return;  // one message on its way at a time
    CommitEdit();
    if (!TakeInFileChanges(true)) return;
    pending_ = sender_.BeginSingle(*this);
    CallAfter(&TfrmVornSender::TellWhatASaveLeftOut);
    singleStopAsked_ = false;
    messageStart_ = std::chrono::steady_clock::now();
    waitTimer_.StartOnce(static_cast<int>(kWaitShownAfter.count()));
    GoOnWithMessage();
}

void TfrmVornSender::cxButton1Click(wxCommandEvent&) {
    if (pending_) return;
    CommitEdit();
    const std::int32_t count = ParseCount(ToCore(sedCount->GetTextValue()));
    if (count > 0 && TakeInFileChanges(true)) StartBatch(count);
}

// While a batch runs nothing can start a second send or change a row; the rest of the
// window answers as ever. The grid keeps the keys (Escape must reach the window).
void TfrmVornSender::StartBatch(std::int32_t count) {
    batch_.emplace(count);
    SetSendControls(false);
    SetRowsReadOnly(true);
    progressShown_ = {};  // the first message's outcome shows at once
    BeginNextBatchMessage(true);
}

void TfrmVornSender::BeginNextBatchMessage(bool showProgress) {
    pending_ = sender_.BeginBatchMessage(batch_->TakeNext());
    messageStart_ = std::chrono::steady_clock::now();
    waitTimer_.StartOnce(static_cast<int>(kWaitShownAfter.count()));
    if (showProgress) ShowTitle();
}

void TfrmVornSender::SetSendControls(bool enabled) {
    const bool hadKeys = IsInside(FindFocus(), Panel1);
    for (wxWindow* control : std::initializer_list<wxWindow*>{btnSendMessage, cxButton1, sedCount})
        control->Enable(enabled);
    GetMenuBar()->Enable(ID_actMsgSend, enabled);
    // A disabled button would take the keys with it, and Escape must reach the window.
    if (!enabled && hadKeys) Inspector->SetFocus();
}

void TfrmVornSender::SetRowsReadOnly(bool readOnly) {
    if (readOnly) {
        rowBeforeBatch_ = Inspector->GetSelection();
        Inspector->ClearSelection();  // no editor open while the rows cannot change
    }
    for (auto it = Inspector->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
        Inspector->SetPropertyReadOnly(*it, readOnly, wxPG_DONT_RECURSE);
    if (readOnly) {
        Inspector->SetFocus();
        return;
    }
    wxPGProperty* before = std::exchange(rowBeforeBatch_, nullptr);
    if (Inspector->GetSelection()) {
        Inspector->RefreshEditor();  // a row picked during the batch stays, its editor editable again
    } else if (before) {
        // Brought into view before it is selected, with no editor waiting hidden.
        DropHiddenEditors(*Inspector);
        Inspector->EnsureVisible(before);
        Inspector->SelectProperty(before);
        MoveBoldCaption(before);
    }
}

// "Vorn Sender — сообщение 12 из 200: …" with what Escape does now: stop the batch after
// the message under way, or, once the window waits for the monitor, give up the wait.
void TfrmVornSender::ShowTitle() {
    wxString title = wxString::FromUTF8(kApplicationTitle);
    wxString state = batch_ ? batch_->Progress() : wxString();
    wxString hint;
    if (pending_ && waitShown_) {
        const bool lookingUp = pending_->step == PendingMessage::Step::Lookup;
        const wxString wait = wxString::FromUTF8(lookingUp ? "ищет монитор" : "ждёт ответа монитора");
        state = state.empty() ? wait : state + wxS("; ") + wait;
        hint = wxString::FromUTF8("(Esc — не ждать)");
    } else if (batch_) {
        hint = wxString::FromUTF8(batch_->StopAsked() ? "(останавливается)" : "(Esc — остановить)");
    }
    if (!state.empty()) title += wxString::FromUTF8(" — ") + state + wxS(" ") + hint;
    if (GetTitle() != title) SetTitle(title);
}

void TfrmVornSender::MonitorCallEnded(wxThreadEvent&) { GoOnWithMessage(); }

// A single send shows the handle as soon as the monitor is found (the answer's place empty
// until it comes); a batch shows both as each message ends.
void TfrmVornSender::GoOnWithMessage() {
    if (!pending_) return;
    try {
        if (!sender_.Continue(*pending_, *this)) {
            if (pending_->mode == smSingle && pending_->step == PendingMessage::Step::Notify)
                ShowStatus(FromCore(WindowHandleText(pending_->outcome.handle)), FromCore(kResultCaption));
            ShowTitle();
            return;
        }
    } catch (...) {
        // Only a batch saves here, between a message's lookup and its notifications.
        pending_.reset();
        waitTimer_.Stop();
        waitShown_ = false;
        if (!batch_) throw;
        const wxString message = CurrentErrorMessage();
        EndBatch(BatchEnd::Error, message);
        if (message.empty()) throw;
        return;
    }
    MessageDone();
}

void TfrmVornSender::TellWhatASaveLeftOut() {
    if (!sender_.TakeStatusListNotKept() || statusListNotKeptTold_) return;
    statusListNotKeptTold_ = true;
    TellStatusListNotKept(this);
}

void TfrmVornSender::MessageDone() {
    waitTimer_.Stop();
    waitShown_ = false;
    const PendingMessage message = *pending_;
    pending_.reset();
    if (!batch_) {
        ShowOutcome(message.outcome);
        singleStopAsked_ = false;
        SetSendControls(true);
        ShowTitle();
        return;
    }
    batch_->Count(message);
    TellWhatASaveLeftOut();
    const std::optional<BatchEnd> end = batch_->EndAfter(message);
    const auto now = std::chrono::steady_clock::now();
    const bool showProgress = end || now - progressShown_ >= kShowProgressEvery;
    if (showProgress) {
        progressShown_ = now;
        ShowOutcome(message.outcome);
    }
    if (end) return EndBatch(*end);
    BeginNextBatchMessage(showProgress);
}

void TfrmVornSender::GiveUpWait() {
    if (!pending_) return;
    sender_.GiveUp(*pending_);
    MessageDone();
}

void TfrmVornSender::StopSend() {
    if (batch_)
        batch_->Stop(BatchEnd::Escape);
    else
        singleStopAsked_ = true;
    if (waitShown_) return GiveUpWait();
    ShowTitle();
}

// The message has lasted: the window says that it waits, or gives the wait up where a
// stop was asked meanwhile.
void TfrmVornSender::WaitLasted(wxTimerEvent&) {
    if (!pending_) return;
    if (batch_ ? batch_->StopAsked() : singleStopAsked_) return GiveUpWait();
    waitShown_ = true;
    if (!batch_) SetSendControls(false);
    ShowTitle();
}

void TfrmVornSender::EndSendForClose() {
    closing_ = true;
    if (!pending_) return;
    if (batch_) batch_->Stop(BatchEnd::Closed);
    const auto lasted =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - messageStart_);
    if (sender_.AwaitAnswer(*pending_, std::max(kWaitShownAfter - lasted, std::chrono::milliseconds(0))))
        MessageDone();
    else
        GiveUpWait();
}

void TfrmVornSender::EndBatch(BatchEnd why, const wxString& error) {
    untoldBatchEnd_ = batch_->EndText(why, error);
    untoldBatchIcon_ = batch_->EndIcon(why);
    batch_.reset();
    SetSendControls(true);
    SetRowsReadOnly(false);
    ShowTitle();
    if (!closing_) TellBatchEnd();
}

void TfrmVornSender::TellBatchEnd() {
    if (untoldBatchEnd_.empty()) return;
    wxMessageDialog box(this, std::exchange(untoldBatchEnd_, wxString()), wxString::FromUTF8(kApplicationTitle),
                        wxOK | untoldBatchIcon_);
    box.ShowModal();
}

void TfrmVornSender::InspectorDrawCaption(wxPropertyGridEvent& event) {
    event.Skip();
    MoveBoldCaption(event.GetProperty());
}

// The grid moves its divider when it is sized; the divider stays where the form, or
// the user's drag, put it.
void TfrmVornSender::InspectorResize(wxSizeEvent& event) {
    event.Skip();
    // After the grid has taken its new width, which it would otherwise fit the divider to.
    CallAfter([this] { PlaceDivider(); });
}

void TfrmVornSender::PlaceDivider() {
    Inspector->SetSplitterPosition(DividerWithin(dividerX_, Inspector->GetClientSize().x, Scaled(kValuesAtLeast)));
}

// Windows moves the strip's controls with it but draws them again only where something
// else asks; a strip left blank after a resize or a maximise would hide the buttons.
void TfrmVornSender::Panel1Moved(wxEvent& event) {
    event.Skip();
    Panel1->Refresh();
}

void TfrmVornSender::InspectorDividerDragged(wxPropertyGridEvent& event) {
    event.Skip();
    dividerX_ = Inspector->GetSplitterPosition();
}

void TfrmVornSender::InspectorPaint(wxPaintEvent& event) {
    event.Skip();
    if (editorCheckPending_) return;
    editorCheckPending_ = true;
    CallAfter(&TfrmVornSender::KeepEditorOnItsRow);
}

void TfrmVornSender::InspectorChar(wxKeyEvent& event) {
    if (!StartEditingWithCharacter(*Inspector, event)) event.Skip();
}

// A click anywhere in the grid gives it the keys, a caption too (the grid selects the row
// but leaves the keys where they were); a click on a value then hands them on to its editor.
void TfrmVornSender::InspectorClick(wxMouseEvent& event) {
    event.Skip();
    if (!IsInside(FindFocus(), Inspector)) Inspector->SetFocus();
}

// A value's tip, cut to a few short lines, where its cell cannot show it whole.
void TfrmVornSender::InspectorHover(wxMouseEvent& event) {
    event.Skip();
    const wxPropertyGridHitTestResult hit = Inspector->HitTest(event.GetPosition());
    wxPGProperty* row = hit.GetProperty();
    if (row == hoverRow_ && hit.GetColumn() == hoverColumn_) return;
    hoverRow_ = row;
    hoverColumn_ = hit.GetColumn();
    wxString tip;
    if (row && (hoverColumn_ == 0 || hoverColumn_ == 1)) {
        const wxString text = hoverColumn_ == 0 ? row->GetLabel() : row->GetValueAsString();
        const int room = Inspector->GetState()->GetColumnWidth(hoverColumn_) - Inspector->FromDIP(kCellMargin);
        if (!TextFits(*Inspector, text, room)) tip = ValueTip(text);
    }
    if (Inspector->GetToolTipText() != tip) Inspector->SetToolTip(tip);
}

}  // namespace vorn::ui
