// SPDX-License-Identifier: GPL-3.0-or-later
// Pages a tour plays: framed sites, fragments, folders of HTML files and
// local pages with their frames, pictures and scripts.
#include "MainWindowTestApp.h"
#include "util/TextFile.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QWebEngineView>

using namespace rovanta;

TEST(MainWindow, aFrameSitePlaysWithItsFrames) {
    QTemporaryDir dir;
    App a(dir.path());
    for (const char* name : {"a.html", "b.html"}) {
        writeFileAtomic(dir.filePath(name).toStdString(), std::string("<p>Seite ") + name + "</p>");
    }
    // Two local pages form the tour the frame site is built from.
    a.controller->tour().lists().assign({{dir.filePath("a.html").toStdString(), "0;0", "A"},
                                         {dir.filePath("b.html").toStdString(), "0;0", "B"}});
    // The current folder decides where cmdFrame writes frame_tour.html.
    a.shell.lookup().setCurrentFolder(dir.path().toStdString());
    a.click("cmdFrame");
    ASSERT_TRUE(QFile::exists(dir.filePath("frame_tour.html")));
    const std::string frames =
        frameScript(a, dir.filePath("frame_tour.html"), "document.body.innerText", 2);
    // The result must hold the first page's text and, from the navigation frame, its "Wählen Sie"
    // prompt.
    EXPECT_NE(frames.find("Seite a.html"), std::string::npos) << frames;
    EXPECT_NE(frames.find("Wählen Sie"), std::string::npos) << "the navigation frame: " << frames;
    // The navigation's link opens its page in the other frame.
    EXPECT_EQ(pageScript(a, dir.filePath("frame_tour.html"),
                         "(frames[0].postMessage('klick', '*'),"
                         " reports.some(r => r.includes('Seite b.html')) ? 'b' : '')"),
              "b");
    // The address box follows the frame's document, so the entry can be recorded.
    auto* address = a.find<QLineEdit>("txtURL");
    // The address box shows the framed page as a file URL, as built here from b.html's path.
    const QString framed = QUrl::fromLocalFile(dir.filePath("b.html")).toString();
    auto* status = a.find<QLabel>("lblStatus");
    // Both the address and the "Loaded" status are awaited, for up to five seconds.
    EXPECT_TRUE(
        waitUntil([&] { return address->text() == framed && status->text() == "Loaded"; }, 5000))
        << address->text().toStdString() << " " << status->text().toStdString();
    EXPECT_EQ(a.window.browser().readyState(), Browser::kComplete);
    // "Frame anlegen" selected the frame site's own row: the entry replaces it.
    const int row = a.controller->tour().lists().selectedUrl();
    ASSERT_GE(row, 0);
    // With the frame site's row selected, Command2 replaces that row with the framed page instead
    // of appending.
    a.click("Command2");
    EXPECT_EQ(a.controller->tour().lists().url(row), framed.toStdString());
}

// The second entry differs from the first only in "#teil2"; the tour must still reach its end
// message within eight seconds.
TEST(MainWindow, anEntryThatOnlyChangesTheFragmentIsReadyAtOnce) {
    QTemporaryDir dir;
    App a(dir.path());
    const QString page = dir.filePath("lang.html");
    writeFileAtomic(page.toStdString(),
                    "<h1>Teil 1</h1><div style='height:3000px'></div><h2 id=teil2>Teil 2</h2>");
    const std::string file = QUrl::fromLocalFile(page).toString().toStdString();
    a.controller->tour().lists().assign(
        {{file, "0;0;", "eins"}, {file + "#teil2", "0;0;", "zwei"}});
    // An interval of "1" keeps the pause between entries short.
    a.controller->player().intervalChanged("1");
    a.click("Command4");
    ASSERT_TRUE(waitUntil([&] { return !a.messages.shown.empty(); }, 8000))
        << "the tour hangs at row " << a.controller->tour().table().pos();
    EXPECT_EQ(a.messages.shown[0].text, "> TOUR BEENDET! <");
}

TEST(MainWindow, aTourOfAFolderOfHtmlFilesPlaysEachPage) {
    QTemporaryDir dir;
    writeFileAtomic(dir.filePath("eins.html").toStdString(), "<title>eins</title>");
    writeFileAtomic(dir.filePath("zwei.htm").toStdString(), "<title>zwei</title>");
    App a(dir.path());
    QStringList titles;
    // Every title the view reports is collected, so a page that was shown only briefly still
    // counts.
    QObject::connect(&a.window.browser().view(), &QWebEngineView::titleChanged,
                     [&titles](const QString& title) { titles.append(title); });
    a.dialog.answer = dir.filePath("eins.html").toStdString();
    // Choosing eins.html in cmdLHTM's request fills the tour with the HTML files of its folder,
    // both .html and .htm, as the two rows show.
    a.click("cmdLHTM");
    ASSERT_EQ(a.find<QTableView>("TourURLs")->model()->rowCount(), 2);
    // Messages from loading the folder are cleared so the first message after the start is the
    // tour's end.
    a.messages.shown.clear();
    typeInto(a.find<QLineEdit>("Invervall"), "1");
    a.click("Command4");
    ASSERT_TRUE(waitUntil([&] { return !a.messages.shown.empty(); }, 20'000));
    EXPECT_EQ(a.messages.shown[0].text, "> TOUR BEENDET! <");
    EXPECT_TRUE(titles.contains("eins") && titles.contains("zwei"))
        << titles.join(' ').toStdString();
}

TEST(MainWindow, aLocalPageShowsItsFramesAndPicturesButItsScriptsReadNoOtherLocalFile) {
    QTemporaryDir dir;
    const QString secret = dir.filePath("geheim.txt");
    writeFileAtomic(secret.toStdString(), "geheim");
    writeFileAtomic(dir.filePath("andere.html").toStdString(), "<p>geheim</p>");
    // A named pipe in a frame must not hold the program up.
    ASSERT_EQ(::mkfifo(dir.filePath("rohr").toLocal8Bit().constData(), 0600), 0);
    const QString secretUrl = QUrl::fromLocalFile(secret).toString();
    // A pixel of a PNG, for the picture in the frame and on the canvas.
    const QByteArray png =
        QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwA"
                               "EhQGAhKmMIQAAAABJRU5ErkJggg==");
    writeFileAtomic(dir.filePath("bild.png").toStdString(), png.toStdString());
    // The frame's page reports by postMessage that its script ran and whether its picture loaded.
    writeFileAtomic(dir.filePath("rahmen.html").toStdString(),
                    "<script>parent.postMessage('rahmen','*')</script>"
                    "<img src=bild.png onload=\"parent.postMessage('bild','*')\" "
                    "onerror=\"parent.postMessage('kein bild','*')\">");
    // The page reports through its title: messages from its frames, "fetch verweigert" when the
    // fetch fails, and whether pixels could be read back from a canvas the picture was drawn on; a
    // successful fetch or synchronous request would put the text into the input f.
    writeFileAtomic(
        dir.filePath("seite.html").toStdString(),
        ("<input id=f><iframe src=rahmen.html></iframe><iframe id=g src=geheim.txt></iframe>"
         "<iframe id=h src=andere.html></iframe><iframe src=rohr></iframe>"
         "<script src=geheim.txt></script>"
         "<img src=bild.png onload=\"var c=document.createElement('canvas');"
         "c.getContext('2d').drawImage(this,0,0);try{c.getContext('2d').getImageData(0,0,1,1);"
         "seen.push('leinwand gelesen')}catch(e){seen.push('leinwand verweigert')}"
         "document.title=seen.join(' ')\"><script>"
         "var seen=[];onmessage=function(e){seen.push(e.data);document.title=seen.join(' ')};"
         "fetch('" +
         secretUrl +
         "').then(r=>r.text()).then(t=>{f.value=t},"
         "()=>{seen.push('fetch verweigert');document.title=seen.join(' ')});"
         "var x=new XMLHttpRequest();try{x.open('GET','file://localhost" +
         secret +
         "',false);x.send();"
         "f.value+=x.responseText}catch(e){}</script>")
            .toStdString());
    App a(dir.path());
    QWebEngineView& view = a.window.browser().view();
    // The entry goes through the controller's command, as an address typed by the user would.
    a.controller->command(
        [&] { a.controller->urlEntered(dir.filePath("seite.html").toStdString()); });
    // The four reports show that the frame's script ran, its picture loaded, the fetch ended in
    // failure and the canvas was tried.
    ASSERT_TRUE(waitUntil([&] {
        return view.title().contains("rahmen") && view.title().contains(" bild") &&
               view.title().contains("fetch verweigert") && view.title().contains("leinwand");
    })) << view.title().toStdString();
    // Reading the canvas must throw: drawing a local picture taints it.
    EXPECT_TRUE(view.title().contains("leinwand verweigert")) << view.title().toStdString();
    std::string field = "?";
    // "?" marks that readField has not answered yet; the first field is the page's input f.
    a.window.browser().readField(0, [&](std::string v) { field = std::move(v); });
    ASSERT_TRUE(waitUntil([&] { return field != "?"; }));
    EXPECT_EQ(field, "") << "the page fetched a local file";
    // Nor through the documents of frames it opened on local files.
    std::string framed = "?";
    // Reading another document throws when access is refused; the catch skips that frame, so only
    // text that could be read ends up in r.
    view.page()->runJavaScript(
        QStringLiteral("(function(){var r='';for(var e of [g,h]){try{r+=e.contentDocument.body."
                       "innerText}catch(x){}}return r})()"),
        [&](const QVariant& v) { framed = v.toString().toStdString(); });
    ASSERT_TRUE(waitUntil([&] { return framed != "?"; }));
    EXPECT_EQ(framed.find("geheim"), std::string::npos) << framed;
    // The page's location stays seite.html: none of its frames replaced the top document.
    EXPECT_EQ(a.window.browser().locationUrl(),
              QUrl::fromLocalFile(dir.filePath("seite.html")).toString().toStdString());
}
