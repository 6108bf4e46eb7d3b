// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/Shell.h"

#include "app/MainController.h"
#include "qt/input/InputBackends.h"
#include "qt/web/FileChooser.h"
#include "qt/web/PageDialogs.h"
#include "qt/web/WebEngineBrowser.h"

#include <QDate>
#include <QWebEngineView>

// m_geometry and m_input are built from m_window's browser in the initializer list, which works
// because m_window is declared before both members and so exists first.
Shell::Shell(ShellOverrides overrides, const std::optional<rovanta::StartupPaths>& start)
    : m_geometry(&m_window, m_window.browser().view()),
      m_input(createInput(&m_window, m_window.browser().view(), m_window.browser().overlay())) {
    // The override must be in place before the controller is made, because the controller is
    // handed *m_appInUse.
    if (overrides.app != nullptr) {
        m_appInUse = overrides.app;
    }
    // Each override that is given replaces its real service. The clipboard, lookup, geometry,
    // clock and input are always the shell's own.
    m_controller = std::make_unique<rovanta::MainController>(rovanta::PlatformServices{
        m_window.browser(), *m_input, m_clipboard,
        overrides.messages != nullptr ? *overrides.messages : m_messages,
        overrides.dialog != nullptr ? *overrides.dialog : m_dialog,
        overrides.internet != nullptr ? *overrides.internet : m_internet, m_lookup, m_geometry,
        m_clock, *m_appInUse, overrides.trusted != nullptr ? *overrides.trusted : m_trusted});
    rovanta::MainController& c = *m_controller;
    // The guide asks the controller for the tour's load path at each call through the captured
    // reference. It dates its steps as day.month.year, without leading zeros.
    m_guide = std::make_unique<rovanta::GuideRecorder>(
        rovanta::GuideRecorder::Settings{
            overrides.guideFolder, [&c] { return c.tourFiles().loadPath(); },
            [] { return QDate::currentDate().toString(QStringLiteral("d.M.yyyy")).toStdString(); },
            m_pictures.path().toStdString(), &m_pictureFiles, overrides.comparison},
        m_camera, c.tour(), c.form(),
        overrides.messages != nullptr ? *overrides.messages : m_messages);
    // The guide is registered before any load, so it hears every step the player reports.
    c.player().addObserver(m_guide.get());
    if (start) {
        c.load(*start);
    }
    m_options = std::make_unique<OptionsWindow>(*m_controller);
    m_slideShow = std::make_unique<SlideShowWindow>(*m_controller);
    m_window.attach(*m_controller, *m_options, *m_slideShow);
    // While a person answers a page's box, the tour waits as they would.
    QObject::connect(&m_window.browser().dialogs(), &PageDialogs::personAsked,
                     [this](bool open) { m_clock.hold(open); });
    QObject::connect(&m_window.browser().fileChooser(), &FileChooser::personAsked,
                     [this](bool open) { m_clock.hold(open); });
}

// After detach, the members are destroyed in reverse declaration order: the guide first and the
// main window last.
Shell::~Shell() {
    // The table's model follows the controller's lists: it goes first.
    m_window.detach();
}
