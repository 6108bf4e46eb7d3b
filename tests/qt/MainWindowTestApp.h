// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the main window's tests share: the window built as the program builds
// it, and ways to type into it and to ask its page.
#include "Fakes.h"
#include "WaitUntil.h"
#include "app/MainController.h"
#include "qt/Shell.h"
#include "qt/web/WebEngineBrowser.h"
#include "qt/windows/MainWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <string>

#ifndef ROVANTA_ARTIFACTS
#define ROVANTA_ARTIFACTS "."
#endif

// The real main window on the real browser and clock, built as the program
// builds it; messages, dialogs and fetches are recording fakes so nothing
// modal blocks the test.
struct App {
    explicit App(const QString& startDir)
        : shell({&messages, &dialog, &internet, &app, &trusted, {}, {}},
                rovanta::StartupPaths{startDir.toStdString(),
                                      (startDir + "/start.html").toStdString(),
                                      (startDir + "/none.txt").toStdString()}),
          window(shell.window()), controller(&shell.controller()) {
        options = &shell.options();
        slideShow = &shell.slideShow();
        services = &shell.input();
        window.resize(1280, 1000);
        window.show();
        waitUntil([&] { return window.browser().readyState() == rovanta::Browser::kComplete; });
    }
    ~App() { shell.lookup().setCurrentFolder("/"); }

    template <typename T> T* find(const char* name) {
        return window.findChild<T*>(QString::fromUtf8(name));
    }
    void click(const char* name) {
        QPushButton* b = find<QPushButton>(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
        QApplication::processEvents();
    }

    rovanta::testing::FakeMessageBox messages;
    rovanta::testing::FakeFileDialog dialog;
    rovanta::testing::FakeInternetTransfer internet;
    rovanta::testing::FakeAppControl app;
    rovanta::testing::FakeTrustedTours trusted;
    Shell shell;
    MainWindow& window;
    rovanta::MainController* controller;
    OptionsWindow* options = nullptr;
    SlideShowWindow* slideShow = nullptr;
    rovanta::InputInjector* services = nullptr;
};

// Replaces the text of a box as a user does: select all, type.
inline void typeInto(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Opens the local page in the browser and returns what the script gives
// once the page and its frames have loaded.
inline std::string pageScript(App& a, const QString& page, const char* script) {
    a.controller->command([&] { a.controller->urlEntered(page.toStdString()); });
    QWebEngineView& view = a.window.browser().view();
    waitUntil([&] {
        return a.window.browser().locationUrl() ==
                   QUrl::fromLocalFile(page).toString().toStdString() &&
               a.window.browser().readyState() == rovanta::Browser::kComplete;
    });
    std::string result = "?";
    std::string last;
    const QString wrapped = QStringLiteral("(function(){try{return String(%1)}catch(e){return "
                                           "'error: '+e}})()")
                                .arg(QString::fromUtf8(script));
    for (int attempt = 0; attempt < 50 && (result == "?" || result.empty()); ++attempt) {
        result = "?";
        view.page()->runJavaScript(wrapped,
                                   [&](const QVariant& v) { result = v.toString().toStdString(); });
        waitUntil([&] { return result != "?"; }, 2000);
        if (result.empty() || result.find("error") == 0 || result.find(" 0") != std::string::npos) {
            waitUntil([] { return false; }, 100); // frames and pictures still loading
            last = result;
            result = "?";
        }
    }
    return result == "?" ? last : result;
}

// Opens the local page and returns what the expression gives in each of its
// frames once they have loaded, joined by "|". Each local page is an origin
// of its own, so a script in every frame posts its answer to the top page;
// a frame sent "klick" follows its last link.
inline std::string frameScript(App& a, const QString& page, const char* expression, int frames) {
    QWebEngineScript report;
    report.setInjectionPoint(QWebEngineScript::DocumentCreation);
    report.setRunsOnSubFrames(true);
    report.setWorldId(QWebEngineScript::MainWorld);
    report.setSourceCode(
        QStringLiteral("if (window === top) { window.reports = [];"
                       " addEventListener('message', e => reports.push(String(e.data))); }"
                       "else { addEventListener('load', () => top.postMessage(String(%1), '*'));"
                       " addEventListener('message', e => e.data === 'klick' &&"
                       " document.links[document.links.length - 1].click()); }")
            .arg(QString::fromUtf8(expression)));
    a.window.browser().view().page()->scripts().insert(report);
    const std::string all =
        "reports.length >= " + std::to_string(frames) + " ? reports.join('|') : ''";
    return pageScript(a, page, all.c_str());
}
