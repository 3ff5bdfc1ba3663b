// The main window's place and strip: the form's layout scaled to the screen, the divider,
// the least size on the screen, the icon, the longest answer shown whole.
// Built from the real form, driven by real input, as in every window test.

#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "DateRowText.h"
#include "DateTextProperty.h"
#include "DateTimeText.h"
#include "FieldCatalogue.h"
#include "MainWindowFixture.h"
#include "MemoRowText.h"
#include "MemoTextProperty.h"
#include "MonthCalendar.h"
#include "MonitorStart.h"
#include "RowValueText.h"
#include "StoreExpectations.h"
#include "SendProgram.h"
#include "TextDialogProperty.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "TempFolder.h"
#include "TestPlatform.h"
#include "UiTestPlatform.h"
#include "UiTestSupport.h"
#include "ValueTip.h"
#include "VornSenderApp.h"
#include "ufrmVornSender.h"

namespace vorn::test {
namespace {

// The form's geometry, laid out at 96 dots per inch, scaled as this run's screen asks
// (100 % in the test command's main run, 150 % in its scaled one).
TEST_F(MainWindowTest, ComponentTable) {
    const double scale = ExpectedLayoutScale();
    const auto scaled = [scale](int formPixels) { return static_cast<int>(std::lround(formPixels * scale)); };
    const auto scaledBox = [&](const wxRect& box) {
        return wxRect(scaled(box.x), scaled(box.y), scaled(box.width), scaled(box.height));
    };
    ShowForm();
    EXPECT_EQ(form_->GetName(), "frmVornSender");
    EXPECT_EQ(Text(form_), "Vorn Sender");
    // At its place, moved in where it would leave the screen.
    const wxSize screen = wxGetDisplaySize();
    const wxSize size(scaled(1012), scaled(557));
    EXPECT_EQ(form_->GetSize(), size);
    EXPECT_EQ(form_->GetPosition(),
              wxPoint(std::min(scaled(321), screen.x - size.x), std::min(scaled(313), screen.y - size.y)));

    // The strip along the bottom, the grid filling the rest, the divider at 806.
    const wxSize client = form_->GetClientSize();
    const int stripHeight = scaled(41);
    auto* panel1 = Get<wxPanel>("Panel1");
    auto* panel2 = Get<wxPanel>("Panel2");
    EXPECT_EQ(panel1->GetRect(), wxRect(0, client.y - stripHeight, client.x, stripHeight));
    EXPECT_EQ(panel2->GetRect(), wxRect(0, 0, client.x, client.y - stripHeight));
    EXPECT_EQ(Grid()->GetRect(), wxRect(wxPoint(0, 0), panel2->GetClientSize()));
    EXPECT_EQ(Grid()->GetSplitterPosition(), scaled(806));

    // Each control keeps the form's box (width and height 0: its own size). GTK may
    // give a control more height, and move the one marked so, to show them whole; so may
    // Windows where the system lacks the form's face.
    struct Row {
        const char* name;
        std::string text;
        wxRect form;
        bool mayMove;
    };
    const std::vector<Row> table{
        {"btnSendMessage", "&Послать сообщение", {8, 8, 137, 25}, false},
        {"cxButton1", "&Послать сообщение", {192, 8, 225, 25}, false},
        {"Label1", "Кол-во:", {424, 15, 0, 0}, false},
        {"sedCount", "1", {464, 11, 121, 21}, true},
        {"lblWindowHandle", kHandleCaption, {672, 8, 0, 0}, false},
        {"lblResult", kResultCaption, {672, 24, 0, 0}, false},
    };
    const std::string face = ExpectedStripFace();
    std::vector<wxRect> placed;
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        wxWindow* control = Get<wxWindow>(row.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetParent(), panel1);
        const wxRect box = control->GetRect();
        const wxRect form = scaledBox(row.form);
        if ((kStripAsLaidOut && !face.empty()) || !row.mayMove) {
            EXPECT_EQ(box.GetPosition(), form.GetPosition());
            if (form.width > 0) {
                EXPECT_EQ(box.width, form.width);
            }
        }
        if (kStripAsLaidOut && form.height > 0) {
            EXPECT_EQ(box.height, form.height);
        }
        control->InvalidateBestSize();
        EXPECT_GE(box.width, control->GetBestSize().x) << "text cut off";
        EXPECT_GE(box.height, control->GetBestSize().y) << "text cut off";
        EXPECT_TRUE(wxRect(panel1->GetClientSize()).Contains(box)) << "outside the strip";
        for (const wxRect& other : placed) {
            EXPECT_FALSE(box.Intersects(other))
                << "overlaps: " << box.x << ',' << box.y << ' ' << box.width << 'x' << box.height << " and " << other.x
                << ',' << other.y << ' ' << other.width << 'x' << other.height;
        }
        placed.push_back(box);
        EXPECT_EQ(control->GetFont().GetPointSize(), 8);
        if (!face.empty()) {
            EXPECT_EQ(control->GetFont().GetFaceName().utf8_string(), face);
        }
        if (auto* spin = dynamic_cast<wxSpinCtrl*>(control)) {
            EXPECT_EQ(spin->GetTextValue().utf8_string(), row.text);
            EXPECT_EQ(spin->GetMin(), INT_MIN);
            EXPECT_EQ(spin->GetMax(), INT_MAX);
        } else {
            EXPECT_EQ(Text(control), row.text);
        }
    }

    const wxMenuBar* menus = form_->GetMenuBar();
    ASSERT_EQ(menus->GetMenuCount(), 2u);
    const auto itemLabels = [&](std::size_t menu) {
        std::vector<std::string> labels;
        for (const wxMenuItem* item : menus->GetMenu(menu)->GetMenuItems())
            labels.push_back(item->GetItemLabel().utf8_string());
        return labels;
    };
    EXPECT_EQ(menus->GetMenuLabel(0).utf8_string(), "Меню");
    EXPECT_EQ(itemLabels(0), (std::vector<std::string>{"&Послать сообщение", "&Выход"}));
    EXPECT_EQ(menus->GetMenuLabel(1).utf8_string(), "Помощь");
    EXPECT_EQ(itemLabels(1), (std::vector<std::string>{"О программе..."}));
}

TEST_F(MainWindowTest, CarriesTheProgramIconInTheSizesTheSystemShows) {
    ShowForm();
    const wxIconBundle icons = form_->GetIcons();
    std::vector<int> sides;
    for (std::size_t i = 0; i < icons.GetIconCount(); ++i) {
        const wxIcon icon = icons.GetIconByIndex(i);
        EXPECT_EQ(icon.GetWidth(), icon.GetHeight());
        sides.push_back(icon.GetWidth());
    }
    std::sort(sides.begin(), sides.end());
    EXPECT_EQ(sides, ExpectedIconSides());
}

// The longest answer shows whole in a window at its least size too: the strip is fitted
// again, and the window grows to hold it.
TEST_F(MainWindowSendTest, LongestAnswerShowsWholeInAWindowAtItsLeastSize) {
    const std::int32_t longest = std::numeric_limits<std::int32_t>::min();
    const auto monitor = StartMonitor(longest);
    ShowForm();
    form_->SetSize(form_->GetMinSize());
    auto* button = Get<wxButton>("btnSendMessage");
    // Laid out at that size: the button inside the window again.
    ASSERT_TRUE(WaitFor([&] { return form_->GetScreenRect().Contains(button->GetScreenRect()); }));
    ClickOn(button);
    auto* result = Get<wxStaticText>("lblResult");
    ASSERT_TRUE(WaitFor([&] { return Text(result) == kResultCaption + std::to_string(longest); })) << Text(result);
    for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
    const wxRect strip(Get<wxPanel>("Panel1")->GetClientSize());
    EXPECT_LE(strip.width, form_->GetClientSize().x);
    for (const char* name : {"lblWindowHandle", "lblResult"}) {
        auto* label = Get<wxStaticText>(name);
        EXPECT_TRUE(strip.Contains(label->GetRect())) << name << " not whole";
        EXPECT_GE(label->GetSize().x, label->GetBestSize().x) << name << " cut";
    }
}

// The divider stays where the user dragged it, and the window never gets so small that
// the strip loses a control.
TEST_F(MainWindowTest, DividerAndStripSurviveResizing) {
    ShowForm();
    // Moved as a drag moves it, with the grid's end-of-drag event (Wine's simulated mouse
    // does not drag the divider).
    const int divider = Grid()->GetSplitterPosition();
    Grid()->SetSplitterPosition(divider - 300);
    wxPropertyGridEvent dragEnd(wxEVT_PG_COL_END_DRAG, Grid()->GetId());
    dragEnd.SetPropertyGrid(Grid());
    dragEnd.SetEventObject(Grid());
    Grid()->GetEventHandler()->ProcessEvent(dragEnd);

    for (const wxSize size : {wxSize(1200, 700), wxSize(129, 25), wxSize(1012, 557)}) {
        SCOPED_TRACE(size.x);
        form_->SetSize(size);
        for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
        EXPECT_EQ(Grid()->GetSplitterPosition(), divider - 300);
        const wxRect strip(Get<wxPanel>("Panel1")->GetClientSize());
        for (const char* name : {"btnSendMessage", "cxButton1", "Label1", "sedCount", "lblWindowHandle", "lblResult"}) {
            EXPECT_TRUE(strip.Contains(Get<wxWindow>(name)->GetRect())) << name << " not whole";
        }
    }
}

// A maximise and a restore leave the grid as a fresh start shows it: no scroll bar across.
TEST_F(MainWindowTest, MaximiseAndRestoreLeaveNoScrollBarAcross) {
    if (!HasWindowManager()) GTEST_SKIP() << "no window manager to maximise the window";
    ShowForm();
    const wxSize fresh = form_->GetSize();
    for (const bool maximised : {true, false}) {
        form_->Maximize(maximised);
        ASSERT_TRUE(
            WaitFor([&] { return form_->IsMaximized() == maximised && (maximised || form_->GetSize() == fresh); }));
        for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
    }
    EXPECT_LE(Grid()->GetVirtualSize().x, Grid()->GetClientSize().x);
}

// A drag of the frame's corner far up and left stops at the window's least size, on the
// screen as in the toolkit: Wine gives an X window manager no least size, and the screen
// showed the window smaller than the least, cut, while the toolkit kept the least.
TEST_F(MainWindowTest, DragOfTheFrameStopsAtTheLeastSizeOnTheScreenToo) {
    ShowForm();
    const std::optional<wxPoint> corner = FrameCorner(*form_);
    if (!corner) GTEST_SKIP() << "no window manager frames the window";
    const wxSize shownBefore = BoxOnScreen(*form_).GetSize();
    const wxSize before = form_->GetSize();
    DragOnScreen(*corner, *corner - wxSize(before.x - 120, before.y - 80));
    // At least across: a window manager may stop the drag short of the least height (at
    // another window's edge, say).
    ASSERT_TRUE(WaitFor([&] { return form_->GetSize().x == form_->GetMinSize().x; }))
        << "the drag left the window at " << form_->GetSize().x << " x " << form_->GetSize().y << ", its least is "
        << form_->GetMinSize().x << " x " << form_->GetMinSize().y;
    const wxSize toolkitChange = form_->GetSize() - before;
    wxSize screenChange;
    EXPECT_TRUE(WaitFor([&] {
        screenChange = BoxOnScreen(*form_).GetSize() - shownBefore;
        return screenChange == toolkitChange;
    })) << "the drag changed the window's size on the screen by "
        << screenChange.x << " x " << screenChange.y << ", in the toolkit by " << toolkitChange.x << " x "
        << toolkitChange.y;
}

}  // namespace
}  // namespace vorn::test
