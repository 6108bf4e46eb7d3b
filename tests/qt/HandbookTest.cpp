// SPDX-License-Identifier: GPL-3.0-or-later
// The handbook shipped beside the start page, read in the browser engine as
// a user reads it, and held against the action language as the player
// reads, types and times it.
#include "PlaybackRig.h"
#include "WaitUntil.h"
#include "player/ActionCheck.h"
#include "player/ActionReader.h"
#include "util/Cp1252.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace rovanta;
using Kind = ActionStep::Kind;

namespace {

// A page of the data folder in a view as wide as a 1024-pixel screen.
struct ShippedPage {
    explicit ShippedPage(const char* name) {
        view.resize(1024, 768);
        view.show();
        bool finished = false;
        QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) {
            finished = true;
            loaded = ok;
        });
        view.load(QUrl::fromLocalFile(QStringLiteral(ROVANTA_DATA "/") + QLatin1String(name)));
        waitUntil([&] { return finished; });
    }

    // Runs JavaScript in the page and waits for its answer.
    QVariant evaluate(const QString& script) {
        std::optional<QVariant> answer;
        view.page()->runJavaScript(script, [&answer](const QVariant& v) { answer = v; });
        waitUntil([&] { return answer.has_value(); }, 5000);
        return answer.value_or(QVariant());
    }

    QWebEngineView view;
    bool loaded = false;
};

// How long the player takes for a text on the virtual clock. The file
// tokens are refused (their waits stay), so nothing on disk is touched.
std::int64_t playedMs(const std::string& text) {
    rovanta::testing::PlaybackRig rig;
    rig.browser.deferAnswer = [&rig](std::function<void()> answer) {
        rig.clock.callAfter(0, std::move(answer));
    };
    rig.interpreter.setTourFromWeb(true);
    rig.messages.answers.push_back(MessageResult::No);
    rig.runText(text);
    return rig.clock.nowMs();
}

// The characters a typing-table cell names: single ones and ranges "a–z".
std::set<char> namedCharacters(const QString& cell) {
    std::set<char> named;
    for (const QString& word : cell.simplified().split(QLatin1Char(' '))) {
        const QStringList range = word.split(QChar(0x2013)); // "–"
        if (range.size() == 2 && range[0].size() == 1 && range[1].size() == 1) {
            for (char c = range[0][0].toLatin1(); c <= range[1][0].toLatin1(); ++c) {
                named.insert(c);
            }
        } else if (word.size() == 1) {
            named.insert(word[0].toLatin1());
        }
    }
    return named;
}

} // namespace

TEST(Handbook, showsEveryTokenWithAnExampleThatReadsAsItAndTakesTheTimeItStates) {
    ShippedPage page("handbuch.html");
    ASSERT_TRUE(page.loaded);
    // Row id → example and stated time, as the reader sees them.
    const QVariantList rows =
        page
            .evaluate(QStringLiteral(
                "Array.from(document.querySelectorAll('#tokens tr[id]'), function (r) {"
                "  var code = r.querySelector('code.beispiel'), time = r.querySelector('.zeit');"
                "  return [r.id, code ? code.textContent : '', time ? time.textContent : '']; })"))
            .toList();
    std::map<std::string, std::pair<std::string, std::string>> shown;
    for (const QVariant& row : rows) {
        const QStringList cells = row.toStringList();
        shown[cells.value(0).toStdString()] = {cells.value(1).toStdString(),
                                               cells.value(2).toStdString()};
    }
    // Every "~" token the reader knows, and the two forms without "~".
    std::vector<std::pair<std::string, Kind>> expected = {{"token-zeichen", Kind::Key},
                                                          {"token-klammer", Kind::Open}};
    for (const ActionToken& token : actionTokens()) {
        expected.emplace_back(std::string("token-") + token.letter, token.kind);
    }
    EXPECT_EQ(shown.size(), expected.size()) << "one row per token, none for a token not read";
    for (const auto& [id, kind] : expected) {
        SCOPED_TRACE(id);
        const auto row = shown.find(id);
        ASSERT_NE(row, shown.end()) << "no row";
        const auto& [example, time] = row->second;
        ASSERT_FALSE(example.empty()) << "no example";
        const std::optional<ActionStep> first = ActionReader(utf8ToCp1252(example)).next();
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(first->kind, kind) << example;
        for (const ActionFinding& finding : checkActionText(example, {true, 9})) {
            ADD_FAILURE() << example << ": " << finding.text;
        }
        EXPECT_EQ(std::to_string(playedMs(example)) + " ms", time.substr(0, time.find(" ms") + 3))
            << example;
    }
}

TEST(Handbook, namesExactlyTheCharactersThePlayerTypesByKey) {
    ShippedPage page("handbuch.html");
    ASSERT_TRUE(page.loaded);
    const std::set<char> named = namedCharacters(
        page.evaluate(QStringLiteral("document.querySelector('#getippt td').textContent"))
            .toString());
    std::set<char> typed;
    for (char c = ' '; c <= '~'; ++c) {
        if (typedByKey(c)) {
            typed.insert(c);
        }
    }
    EXPECT_EQ(named, typed);
}

TEST(Handbook, isLinkedFromTheStartPageAndReadsOfflineWithoutScrollingSideways) {
    {
        ShippedPage start("start.html");
        ASSERT_TRUE(start.loaded);
        EXPECT_TRUE(
            start.evaluate(QStringLiteral("!!document.querySelector('a[href=\"handbuch.html\"]')"))
                .toBool());
    }
    ShippedPage page("handbuch.html");
    ASSERT_TRUE(page.loaded);
    // Scripts, and addresses that lead off the page other than the start
    // page or to an anchor that does not exist.
    EXPECT_EQ(page.evaluate(QStringLiteral(
                                "Array.from(document.querySelectorAll('script,[src],[href]'),"
                                "  function (e) { return e.getAttribute('src') ||"
                                "    e.getAttribute('href') || e.tagName; })"
                                ".filter(function (a) { return a !== 'start.html' &&"
                                "  !(a[0] === '#' && document.getElementById(a.slice(1))); })"))
                  .toStringList()
                  .join(QLatin1Char(' '))
                  .toStdString(),
              "");
    EXPECT_LE(page.evaluate(QStringLiteral("document.documentElement.scrollWidth")).toInt(),
              page.evaluate(QStringLiteral("window.innerWidth")).toInt())
        << "the page is wider than the window";
}
