// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/windows/SlideShowWindow.h"

#include "app/MainController.h"
#include "qt/windows/DialogTable.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <array>

using rovanta::SlideShowState;
using Ctx = DialogContext;
using Value = const DialogValue&;
using Controller = rovanta::MainController;

namespace {

// The entries offered in the txtForm box's list. The box's value itself is still mirrored from
// state().txtForm and handed to formatLeft as text.
constexpr std::array<const char*, 4> kFormats = {"*.jpg", "*.gif", "*.png", "*.jpeg"};

// A choice box of the show: its state, and the command its click runs.
template <bool SlideShowState::*F> bool chosen(Controller& c) {
    // Reads the flag that the member pointer F names from the show's state, so one template serves
    // as .checked for every check box whose flag lives in SlideShowState.
    return c.slideShow().state().*F;
}
// The click's on/off goes straight into options(), while chosen reads state(). The same pointer F
// fits both because each is a SlideShowState.
template <bool SlideShowState::*F> void choose(const Ctx& x, Value v) {
    x.controller.slideShow().options().*F = v.on;
}

// Each entry's name is the key layOut uses to look up its widget. run fires on the trigger, left
// when the control loses focus, and checked/text are read on mirroring. ChkFrame runs frameClicked
// instead of choose, so the controller can do more there than store the flag.
constexpr auto kControls = std::to_array<DialogControl>({
    {.name = "DiaWeb",
     .kind = DialogKind::Radio,
     .caption = "Web",
     .trigger = DialogTrigger::Click,
     .run = [](const Ctx& x, Value) { x.controller.slideShow().chooseLocation(false); },
     .checked = [](Controller& c) { return !c.slideShow().state().diaLokal; }},
    {.name = "DiaLokal",
     .kind = DialogKind::Radio,
     .caption = "Lokal",
     .trigger = DialogTrigger::Click,
     .run = [](const Ctx& x, Value) { x.controller.slideShow().chooseLocation(true); },
     .left = [](const Ctx& x, Value) { x.controller.slideShow().lokalLeft(); },
     .checked = [](Controller& c) { return c.slideShow().state().diaLokal; }},
    {.name = "txtFirstPic",
     .kind = DialogKind::LineEdit,
     .trigger = DialogTrigger::Edit,
     .run = [](const Ctx& x, Value v) { x.controller.slideShow().options().txtFirstPic = v.text; },
     .route = Route::Direct,
     .direct = "a typed name is stored at once, as in the main window",
     .text = [](Controller& c) { return c.slideShow().state().txtFirstPic; }},
    {.name = "cmdSelFile",
     .kind = DialogKind::Button,
     .caption = "2) erstes Bild",
     .trigger = DialogTrigger::Click,
     .run = [](const Ctx& x, Value) { x.controller.slideShow().getFirstPic(); }},
    {.name = "Label1", .kind = DialogKind::Label, .caption = "Format:"},
    // The format is taken when the box loses the focus.
    {.name = "txtForm",
     .kind = DialogKind::ComboBox,
     .left = [](const Ctx& x, Value v) { x.controller.slideShow().formatLeft(v.text); },
     .text = [](Controller& c) { return c.slideShow().state().txtForm; },
     .mirror = Mirror::UnlessFocused,
     .items = kFormats},
    {.name = "ChkDirection",
     .kind = DialogKind::CheckBox,
     .caption = "Navigation (L/R)",
     .trigger = DialogTrigger::Click,
     .run = choose<&SlideShowState::chkDirection>,
     .checked = chosen<&SlideShowState::chkDirection>},
    {.name = "ChkFrame",
     .kind = DialogKind::CheckBox,
     .caption = "In Frame",
     .trigger = DialogTrigger::Click,
     .run = [](const Ctx& x, Value v) { x.controller.slideShow().frameClicked(v.on); },
     .checked = chosen<&SlideShowState::chkFrame>},
    {.name = "ChkILink",
     .kind = DialogKind::CheckBox,
     .caption = "Icon-Link im Index",
     .trigger = DialogTrigger::Click,
     .run = choose<&SlideShowState::chkILink>,
     .checked = chosen<&SlideShowState::chkILink>},
    {.name = "ChkPicLink",
     .kind = DialogKind::CheckBox,
     .caption = "Link zu Original-Bild",
     .trigger = DialogTrigger::Click,
     .run = choose<&SlideShowState::chkPicLink>,
     .checked = chosen<&SlideShowState::chkPicLink>},
    {.name = "ChkAutoLink",
     .kind = DialogKind::CheckBox,
     .caption = "Auto-Weiterschaltung",
     .trigger = DialogTrigger::Click,
     .run = choose<&SlideShowState::chkAutoLink>,
     .checked = chosen<&SlideShowState::chkAutoLink>},
    {.name = "ChkNav",
     .kind = DialogKind::CheckBox,
     .caption = "Navigation",
     .trigger = DialogTrigger::Click,
     .run = choose<&SlideShowState::chkNav>,
     .checked = chosen<&SlideShowState::chkNav>},
    {.name = "ChkPath",
     .kind = DialogKind::CheckBox,
     .caption = "Bild-Pfad",
     .trigger = DialogTrigger::Click,
     .run = choose<&SlideShowState::chkPath>,
     .checked = chosen<&SlideShowState::chkPath>},
    {.name = "cmdGenShow",
     .kind = DialogKind::Button,
     .caption = "3) > Erstelle Show",
     .trigger = DialogTrigger::Click,
     .run = [](const Ctx& x, Value) { x.controller.slideShow().genShow(); }},
    {.name = "cmdDiaShowLoad",
     .kind = DialogKind::Button,
     .caption = "[schließen]",
     .trigger = DialogTrigger::Click,
     .run =
         [](const Ctx& x, Value) {
             // The button's way out hides the show, then leaves through the callback that
             // bindControls hands to the table (hide the window, emit left). Unlike closing by the
             // frame, it does not discard.
             x.controller.slideShow().hide();
             x.leave();
         }},
});

} // namespace

// The whole static table as a span, readable without building a window.
std::span<const DialogControl> SlideShowWindow::controls() {
    return kControls;
}

// The widgets already exist once TableDialog's constructor has made the table. This constructor
// only places them and then binds them.
SlideShowWindow::SlideShowWindow(rovanta::MainController& controller)
    : TableDialog(controller, controls(), QStringLiteral("DiaShow erstellen")) {
    layOut();
    // Binding is the last step, after every widget has its place. The window starts at 440 by 320.
    bindControls(440, 320);
}

void SlideShowWindow::layOut() {
    // Looks up the table's widget by the same name kControls gives it.
    const auto w = [this](const char* name) { return m_table->get(name); };
    // Built with this as its parent, the layout becomes the window's layout, and the widgets added
    // to it are reparented into the window.
    auto* layout = new QVBoxLayout(this);

    // Sharing the group box as their parent makes the two radio buttons exclusive with each other.
    auto* location = new QGroupBox(QStringLiteral(" 1) Lokation: "));
    auto* locationLayout = new QHBoxLayout(location);
    locationLayout->addWidget(w("DiaWeb"));
    locationLayout->addWidget(w("DiaLokal"));
    layout->addWidget(location);

    // Row 0 holds the first picture's name and its button. Row 1 holds the label, right-aligned,
    // beside the format box.
    auto* pictures = new QGridLayout;
    pictures->addWidget(w("txtFirstPic"), 0, 0);
    pictures->addWidget(w("cmdSelFile"), 0, 1);
    pictures->addWidget(w("Label1"), 1, 0, Qt::AlignRight);
    pictures->addWidget(w("txtForm"), 1, 1);
    layout->addLayout(pictures);

    auto* choice = new QGroupBox(QStringLiteral(" Auswahl: "));
    auto* choiceLayout = new QGridLayout(choice);
    const std::array<const char*, 7> boxes = {"ChkDirection", "ChkFrame", "ChkILink", "ChkPicLink",
                                              "ChkAutoLink",  "ChkNav",   "ChkPath"};
    // Two columns: i / 2 gives the row and i % 2 the column. For example, ChkAutoLink (i = 4)
    // lands in row 2, column 0, and ChkPath (i = 6) sits alone in row 3.
    for (int i = 0; i < 7; ++i) {
        choiceLayout->addWidget(w(boxes[i]), i / 2, i % 2);
    }
    layout->addWidget(choice);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(w("cmdGenShow"));
    // The stretch pushes the close button to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(w("cmdDiaShowLoad"));
    layout->addLayout(buttons);
}

void SlideShowWindow::opening() {
    // showDialog calls this before refresh, so the widgets mirror the state that open() has set
    // up.
    m_controller.slideShow().open();
}

void SlideShowWindow::closedByFrame() {
    // Runs through the controller's command rather than directly; closeEvent emits left right
    // after this.
    m_controller.command([this] { m_controller.slideShow().discard(); });
}
