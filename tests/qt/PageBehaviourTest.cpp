// SPDX-License-Identifier: GPL-3.0-or-later
// What real pages do besides showing themselves: ask questions, ask before
// they are left, stop answering, lose their renderer.
#include "WaitUntil.h"
#include "qt/web/HungPageWatch.h"
#include "qt/web/PageDialogs.h"
#include "qt/web/WebEngineBrowser.h"
#include "util/TextFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace rovanta;

namespace {

// Answers the page's questions as arranged, and notes them.
struct Answering : BrowserListener {
    void downloadBegin() override {}
    void downloadComplete() override {}
    void documentComplete(const std::string&) override {}
    std::optional<PageAnswer> pageAsks(const PageDialog& dialog) override {
        asked.push_back(dialog);
        return answer;
    }
    void pageHung(const std::string& url) override { hung.push_back(url); }
    void pageCrashed(const std::string& url, const std::string& reason) override {
        crashed.push_back(url + " " + reason);
    }

    std::optional<PageAnswer> answer;
    std::vector<PageDialog> asked;
    std::vector<std::string> hung;
    std::vector<std::string> crashed;
};

// The real browser in a shown view, with pages written into a folder.
struct Page {
    Page() {
        host.resize(600, 400);
        view.resize(600, 400);
        host.show();
        browser.setListener(&listener);
    }
    ~Page() { browser.setListener(nullptr); }

    // Writes body as page name and shows it.
    void show(const char* name, const std::string& body) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        writeFileAtomic(path.toStdString(),
                        "<!DOCTYPE html><html><body>" + body + "</body></html>");
        browser.navigate(path.toStdString());
        ASSERT_TRUE(waitUntil([&] { return browser.readyState() == Browser::kComplete; }));
    }
    QString title() const { return view.title(); }

    QTemporaryDir dir;
    // The view sits in a window, as in the program: the capture overlay
    // lies over it there, as the host's child.
    QWidget host;
    QWebEngineView view{&host};
    WebEngineBrowser browser{&view};
    Answering listener;
};

// Answers each box as it comes up, in turn, by pressing the button
// captioned as given (typing into a prompt first), and notes what it saw.
struct Person {
    struct Answer {
        QString press, typed;
    };
    explicit Person(std::vector<Answer> answers) : m_answers(std::move(answers)) { look(); }

    void look() {
        QTimer::singleShot(50, &m_alive, [this] { answer(); });
    }
    void answer() {
        // The box answered last may still be up while it closes.
        QWidget* box = QApplication::activeModalWidget();
        if (box != nullptr && box != m_answered && m_next < m_answers.size()) {
            const Answer& a = m_answers[m_next++];
            m_answered = box;
            titles << box->windowTitle();
            if (auto* input = qobject_cast<QInputDialog*>(box)) {
                input->setTextValue(a.typed);
            }
            if (auto* message = qobject_cast<QMessageBox*>(box)) {
                texts << message->text();
            }
            for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
                captions << button->text();
                if (button->text() == a.press) {
                    QTimer::singleShot(0, button, &QAbstractButton::click);
                }
            }
        }
        if (m_next < m_answers.size()) {
            look();
        }
    }
    QStringList titles, captions, texts;

private:
    std::vector<Answer> m_answers;
    std::size_t m_next = 0;
    QPointer<QWidget> m_answered;
    QObject m_alive; // no look after the person has gone
};

const char* const kQuestions =
    "<script>onload = function () { setTimeout(function () { alert('Hallo');"
    " var ok = confirm('Weiter?'); var name = prompt('Name?', 'Vorgabe');"
    " document.title = ok + ';' + name; }, 50); };</script>";

} // namespace

TEST(PageQuestions, theListenersAnswerGoesToThePageElseAPersonAnswersAGermanBox) {
    Page page;
    page.listener.answer = PageAnswer{true, "Bert"};
    page.show("fragen.html", kQuestions);
    ASSERT_TRUE(waitUntil([&] { return page.title() == "true;Bert"; }))
        << page.title().toStdString();
    ASSERT_EQ(page.listener.asked.size(), 3u);
    EXPECT_EQ(page.listener.asked[0].kind, PageDialog::Kind::Alert);
    EXPECT_EQ(page.listener.asked[1].text, "Weiter?");
    EXPECT_EQ(page.listener.asked[2].value, "Vorgabe");
    EXPECT_EQ(page.listener.asked[2].address.rfind("file:///", 0), 0u);

    // Nobody in the program answers: a person does, while the tour waits.
    page.listener.answer.reset();
    std::vector<bool> personAsked;
    QObject::connect(&page.browser.dialogs(), &PageDialogs::personAsked,
                     [&](bool open) { personAsked.push_back(open); });
    Person person({{"OK", {}}, {"Abbrechen", {}}, {"OK", "Anna"}});
    page.show("fragen2.html", kQuestions);
    ASSERT_TRUE(waitUntil([&] { return page.title() == "false;Anna"; }))
        << page.title().toStdString();
    EXPECT_EQ(personAsked, (std::vector<bool>{true, false, true, false, true, false}));
    const QString file = QUrl::fromLocalFile(page.dir.filePath("fragen2.html")).toString();
    EXPECT_EQ(person.titles, (QStringList{file, file, file}));
    EXPECT_TRUE(person.captions.contains("Abbrechen"));
    EXPECT_EQ(person.texts, (QStringList{"Hallo", "Weiter?"}));
}

TEST(PageQuestions, aPageLeftByTheUserAsksInGermanAndTheToursNavigationLeavesUnasked) {
    Page page;
    page.show("entwurf.html",
              "<input id='f' autofocus><script>addEventListener('beforeunload', function (e) {"
              " e.preventDefault(); e.returnValue = ''; });</script>");
    // A key typed into the page: a page asks only once a user was at work.
    QWidget* target = page.view.focusProxy();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, Qt::Key_A);
    waitUntil([] { return false; }, 300);
    const std::string draft = page.browser.locationUrl();
    const QString other = page.dir.filePath("danach.html");
    writeFileAtomic(other.toStdString(), "<p>danach</p>");

    Person person(std::vector<Person::Answer>{{"Bleiben", {}}});
    page.browser.navigate(other.toStdString());
    ASSERT_TRUE(waitUntil([&] { return person.titles.size() == 1; }));
    EXPECT_TRUE(person.texts.value(0).startsWith("Möchten Sie diese Seite wirklich verlassen?"));
    EXPECT_TRUE(person.captions.contains("Verlassen"));
    waitUntil([] { return false; }, 500);
    EXPECT_EQ(page.browser.locationUrl(), draft) << "the user chose to stay";

    page.browser.navigateUnasked(other.toStdString());
    EXPECT_TRUE(waitUntil([&] {
        return page.browser.readyState() == Browser::kComplete &&
               page.browser.locationUrl() != draft;
    }));
    EXPECT_EQ(person.titles.size(), 1) << "the tour's navigation asked nobody";
    ASSERT_EQ(page.listener.asked.size(), 1u) << "the program, then the person, for the user's";
    EXPECT_EQ(page.listener.asked[0].kind, PageDialog::Kind::Leave);
}

TEST(HungPages, aBusyPageIsEndedUnlessAPersonHoldsItAndItsReadsGiveUp) {
    Page page;
    page.show("endlos.html", "<form><input value='vorher'></form><script>onload = function () {"
                             " setTimeout(function () { for (;;) {} }, 100); };</script>");
    HungPageWatch watch(page.view.page(), 1500);
    std::optional<std::string> read;
    waitUntil([] { return false; }, 300);
    page.browser.readField(0, [&](std::string value) { read = std::move(value); });
    // Held by a person's box, the page owes no answer.
    watch.setPaused(true);
    int hung = 0;
    QObject::connect(&watch, &HungPageWatch::hung, [&] { ++hung; });
    waitUntil([] { return false; }, 2500);
    EXPECT_EQ(hung, 0);
    watch.setPaused(false);
    EXPECT_TRUE(waitUntil([&] { return hung == 1; }, 5000));
    // The renderer is gone: the read waiting for it gives the empty text at
    // once, and the next read needs no page.
    EXPECT_TRUE(waitUntil([&] { return read.has_value(); }, 3000));
    EXPECT_EQ(read.value_or("<none>"), "");
    std::optional<std::string> after;
    page.browser.readField(0, [&](std::string value) { after = std::move(value); });
    EXPECT_EQ(after.value_or("<none>"), "");
    EXPECT_EQ(page.browser.readyState(), Browser::kComplete);
}

TEST(PageQuestions, aFieldReadWaitsAsLongAsAPersonAnswersThePagesBox) {
    Page page;
    page.browser.setReadWait(500);
    // The box is answered 1.5 s after the read began: three read waits.
    std::optional<std::string> read;
    bool readDuringBox = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        look.stop();
        page.browser.readField(0, [&](std::string value) { read = std::move(value); });
        QTimer::singleShot(1500, box, [&, box] {
            readDuringBox = read.has_value();
            box->accept();
        });
    });
    look.start(50);
    page.show("wartet.html", "<form><input value='wert'></form><script>onload = function () {"
                             " setTimeout(function () { alert('Moment'); }, 50); };</script>");
    ASSERT_TRUE(waitUntil([&] { return read.has_value(); }, 10'000));
    EXPECT_FALSE(readDuringBox) << "the read gave up while the box was open";
    EXPECT_EQ(*read, "wert");
}

TEST(HungPages, aRendererKilledFromOutsideEndsTheWaitForItsPageAndTheNextLoads) {
    Page page;
    page.show("busy.html", "<form><input value='da'></form><script>onload = function () {"
                           " setTimeout(function () { for (;;) {} }, 100); };</script>");
    waitUntil([] { return false; }, 300);
    std::optional<std::string> read;
    page.browser.readField(0, [&](std::string value) { read = std::move(value); });
    waitUntil([] { return false; }, 300);
    EXPECT_FALSE(read.has_value()) << "the busy page cannot answer";
    ::kill(static_cast<pid_t>(page.view.page()->renderProcessPid()), SIGKILL);
    EXPECT_TRUE(waitUntil([&] { return read.has_value(); }, 2000)) << "not at once";
    EXPECT_EQ(read.value_or("<none>"), "");
    EXPECT_EQ(page.browser.readyState(), Browser::kComplete);
    EXPECT_TRUE(page.listener.hung.empty()) << "a crash is no hang";
    ASSERT_EQ(page.listener.crashed.size(), 1u);
    EXPECT_EQ(page.listener.crashed[0],
              page.dir.filePath("busy.html").prepend("file://").toStdString() +
                  " Seite abgestürzt (Status 9)");
    page.show("neu.html", "<form><input value='neu'></form>");
    read.reset();
    page.browser.readField(0, [&](std::string value) { read = std::move(value); });
    ASSERT_TRUE(waitUntil([&] { return read.has_value(); }));
    EXPECT_EQ(*read, "neu");
}

TEST(HungPages, aCrashingAddressIsToldAsACrashEvenWhenTheEngineIgnoresItWithoutARenderer) {
    Page page;
    page.show("vorher.html", "<p>vorher</p>");
    page.browser.navigate("chrome://crash");
    ASSERT_TRUE(waitUntil([&] { return !page.listener.crashed.empty(); }));
    EXPECT_EQ(page.browser.readyState(), Browser::kComplete);
    // With its renderer gone the engine drops the address unloaded: the
    // wait for it ends as the first did, and the listener hears the crash.
    page.browser.navigate("chrome://crash");
    EXPECT_EQ(page.browser.readyState(), Browser::kLoading);
    EXPECT_TRUE(waitUntil([&] { return page.browser.readyState() == Browser::kComplete; }, 5000));
    ASSERT_EQ(page.listener.crashed.size(), 2u);
    for (const std::string& crash : page.listener.crashed) {
        EXPECT_EQ(crash.rfind("chrome://crash Seite abgestürzt (Status ", 0), 0u) << crash;
    }
    EXPECT_TRUE(page.listener.hung.empty());
    page.show("neu.html", "<p>neu</p>");
    EXPECT_EQ(page.listener.crashed.size(), 2u);
}

TEST(ScriptAddresses, runInTheShownPageWhichStaysReady) {
    Page page;
    page.show("seite.html", "<p>Seite</p>");
    // The engine starts no load for such an address: a tour must not wait.
    page.browser.navigate("javascript:document.title%3D'gelaufen%20'+location.pathname.length");
    EXPECT_EQ(page.browser.readyState(), Browser::kComplete);
    EXPECT_TRUE(waitUntil([&] { return page.title().startsWith("gelaufen "); }))
        << page.title().toStdString();
    EXPECT_TRUE(page.browser.locationUrl().ends_with("seite.html")) << page.browser.locationUrl();
}
