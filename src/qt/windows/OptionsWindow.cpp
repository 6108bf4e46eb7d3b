// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/windows/OptionsWindow.h"

#include "app/MainController.h"
#include "qt/windows/DialogTable.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <array>

using Ctx = DialogContext;
using Value = const DialogValue&;
using Controller = rovanta::MainController;

namespace {

// Quick-tour slot K: its path (shown, never taken from typing) and the
// command of the button that chooses its file.
template <int K> std::string quickTourPath(Controller& c) {
    return c.options().state().akPf[K];
}
// One instantiation per quick-tour button: the button's text is ignored, and only the slot number
// K reaches the options core, which does the choosing.
template <int K> void chooseQuickTour(const Ctx& x, Value) {
    x.controller.options().chooseQuickTour(K);
}

// The dialog's controls, in no order of layout. TableDialog makes a widget for each entry, and
// layOut then fetches those widgets by the names given here, so renaming an entry means renaming
// it in layOut too. Text, checked and shown are read from the controller each time the dialog
// mirrors its state.
constexpr auto kControls =
    std::to_array<DialogControl>(
        {
            {.name = "lblAutoStart", .kind = DialogKind::Label, .caption = "Autostart-Tour:"},
            {.name = "txtAutoStart",
             .kind = DialogKind::LineEdit,
             .text = [](Controller& c) { return c.options().state().txtAutoStart; }},
            {.name = "cmdSelAutoSt",
             .kind = DialogKind::Button,
             .caption = "...",
             .trigger = DialogTrigger::Click,
             .run = [](const Ctx& x, Value) { x.controller.options().chooseAutoStart(); }},
            {.name = "AkPf1", .kind = DialogKind::LineEdit, .text = quickTourPath<1>},
            {.name = "AkPf2", .kind = DialogKind::LineEdit, .text = quickTourPath<2>},
            {.name = "AkPf3", .kind = DialogKind::LineEdit, .text = quickTourPath<3>},
            {.name = "AkPf4", .kind = DialogKind::LineEdit, .text = quickTourPath<4>},
            {.name = "AkPf5", .kind = DialogKind::LineEdit, .text = quickTourPath<5>},
            {.name = "cmdTB1",
             .kind = DialogKind::Button,
             .caption = "Tour_1",
             .trigger = DialogTrigger::Click,
             .run = chooseQuickTour<1>},
            {.name = "cmdTB2",
             .kind = DialogKind::Button,
             .caption = "Tour_2",
             .trigger = DialogTrigger::Click,
             .run = chooseQuickTour<2>},
            {.name = "cmdTB3",
             .kind = DialogKind::Button,
             .caption = "Tour_3",
             .trigger = DialogTrigger::Click,
             .run = chooseQuickTour<3>},
            {.name = "cmdTB4",
             .kind = DialogKind::Button,
             .caption = "Tour_4",
             .trigger = DialogTrigger::Click,
             .run = chooseQuickTour<4>},
            {.name = "cmdTB5",
             .kind = DialogKind::Button,
             .caption = "Tour_5",
             .trigger = DialogTrigger::Click,
             .run = chooseQuickTour<5>},
            {.name = "DataLok",
             .kind = DialogKind::Radio,
             .caption = "Lokal",
             .trigger = DialogTrigger::Click,
             .run = [](const Ctx& x, Value) { x.controller.options().chooseDataSource(true); },
             .checked = [](Controller& c) { return c.form().state.dataLok; }},
            {.name = "DataWeb",
             .kind = DialogKind::Radio,
             .caption = "Web",
             .trigger = DialogTrigger::Click,
             .run = [](const Ctx& x, Value) { x.controller.options().chooseDataSource(false); },
             .checked = [](Controller& c) { return !c.form().state.dataLok; }},
            // The path and the address share one spot; only one is shown.
            {.name = "lblPfad",
             .kind = DialogKind::Label,
             .caption = "Pfad:",
             .shown = [](Controller& c) { return c.options().state().pfadVisible; }},
            {.name = "txtPfad",
             .kind = DialogKind::LineEdit,
             .text = [](Controller& c) { return c.options().state().txtPfad; },
             .mirror = Mirror::UnlessEdited,
             .shown = [](Controller& c) { return c.options().state().pfadVisible; },
             .readOnly = true},
            {.name = "lblURL",
             .kind = DialogKind::Label,
             .caption = "URL:",
             .shown = [](Controller& c) { return c.options().state().urlVisible; }},
            {.name = "txtURL",
             .kind = DialogKind::LineEdit,
             .trigger = DialogTrigger::Edit,
             .run = [](const Ctx& x, Value v) { x.controller.options().setWebTourAddress(v.text); },
             .text = [](Controller& c) { return c.options().state().txtURL; },
             .mirror = Mirror::UnlessEdited,
             .shown = [](Controller& c) { return c.options().state().urlVisible; }},
            {.name = "cmdSetMURL",
             .kind = DialogKind::Button,
             .caption = "SET URL",
             .trigger = DialogTrigger::Click,
             .run = [](const Ctx& x, Value) { x.controller.options().setMainUrl(); }},
            {.name = "cmdInfo",
             .kind = DialogKind::Button,
             .caption = "[Info]",
             .trigger = DialogTrigger::Click,
             .run = [](const Ctx& x, Value) { x.controller.options().info(); }},
            {.name = "cmdClose",
             .kind = DialogKind::Button,
             .caption = "[sichern]",
             .trigger = DialogTrigger::Click,
             .run =
                 [](const Ctx& x, Value) {
                     // The options core closes first, then the dialog is left. The main window
                     // connects the dialog's left signal to its own becameActive, so anything that
                     // runs on that return sees the options already closed.
                     x.controller.options().close();
                     x.leave();
                 }},
        });

} // namespace

// A view over the constexpr table. It is handed to the base-class constructor before any member of
// this class exists.
std::span<const DialogControl> OptionsWindow::controls() {
    return kControls;
}

OptionsWindow::OptionsWindow(rovanta::MainController& controller)
    : TableDialog(controller, controls(), QStringLiteral("Einstellungen")) {
    // Widgets already exist here, built by the base from controls(). layOut only places them, and
    // bindControls runs after the layout is in place.
    layOut();
    bindControls(520, 420);
}

void OptionsWindow::layOut() {
    // Looks each widget up by its table name; every name used below appears in kControls.
    const auto w = [this](const char* name) { return m_table->get(name); };
    auto* layout = new QVBoxLayout(this);

    auto* autostart = new QGridLayout;
    autostart->addWidget(w("lblAutoStart"), 0, 0);
    autostart->addWidget(w("txtAutoStart"), 0, 1);
    autostart->addWidget(w("cmdSelAutoSt"), 0, 2);
    layout->addLayout(autostart);

    // Each path box sits in column 0 of its row, with the button that chooses its file in column 1
    // beside it.
    auto* frame4 = new QGroupBox(QStringLiteral(" Aktionen konfigurieren: "));
    auto* quick = new QGridLayout(frame4);
    const std::array<std::pair<const char*, const char*>, 5> rows = {{{"AkPf1", "cmdTB1"},
                                                                      {"AkPf2", "cmdTB2"},
                                                                      {"AkPf3", "cmdTB3"},
                                                                      {"AkPf4", "cmdTB4"},
                                                                      {"AkPf5", "cmdTB5"}}};
    // Row k holds slot k+1, so row 0 shows AkPf1 with cmdTB1 and row 4 shows AkPf5 with cmdTB5,
    // matching the slot numbers 1 to 5 used by quickTourPath and chooseQuickTour.
    for (int k = 0; k < 5; ++k) {
        quick->addWidget(w(rows[k].first), k, 0);
        quick->addWidget(w(rows[k].second), k, 1);
    }
    layout->addWidget(frame4);

    auto* dataSrc = new QGroupBox(QStringLiteral("Daten sichern "));
    auto* source = new QGridLayout(dataSrc);
    // The two radio buttons are never both checked, because their checked predicates read the same
    // dataLok flag, one as is and one negated.
    source->addWidget(w("DataLok"), 0, 0);
    source->addWidget(w("DataWeb"), 0, 1);
    // lblPfad and lblURL share row 1, column 0, and txtPfad and txtURL share row 1, columns 1 to
    // 2. This works because the shown predicates show only the pair whose flag, pfadVisible or
    // urlVisible, is set. If both flags were true, the two pairs would be drawn over each other.
    source->addWidget(w("lblPfad"), 1, 0);
    source->addWidget(w("txtPfad"), 1, 1, 1, 2);
    source->addWidget(w("lblURL"), 1, 0);
    source->addWidget(w("txtURL"), 1, 1, 1, 2);
    // The SET URL button sits below the shared row, in the path and address column, and stays
    // visible whichever pair is shown.
    source->addWidget(w("cmdSetMURL"), 2, 2);
    layout->addWidget(dataSrc);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(w("cmdInfo"));
    // The stretch takes the free width, so Info stays at the left edge and the [sichern] button at
    // the right.
    bottom->addStretch(1);
    bottom->addWidget(w("cmdClose"));
    layout->addLayout(bottom);
}
