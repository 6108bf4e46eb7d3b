// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/web/QtCamera.h"

#include "qt/pictures/QtPictureFiles.h"
#include "qt/system/Logging.h"
#include "qt/web/BrowserPage.h"
#include "qt/web/WebEngineBrowser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QScreen>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {

// How long the end of a run waits for the masked areas of its last
// pictures.
constexpr int kAreasWaitMs = 5000;

// The areas of the elements the selectors (a JSON array) name, in pixels
// of the view: [[x, y, width, height], …]. A selector the page cannot read
// masks nothing.
QString areasScript(const QString& selectorsJson) {
    return QStringLiteral(
               "(function (selectors) { var areas = [], r = window.devicePixelRatio || 1;"
               " selectors.forEach(function (s) { try { document.querySelectorAll(s)"
               ".forEach(function (e) { var b = e.getBoundingClientRect();"
               " if (b.width > 0 && b.height > 0) { var x = Math.floor(b.left * r),"
               " y = Math.floor(b.top * r); areas.push([x, y, Math.ceil(b.right * r) - x,"
               " Math.ceil(b.bottom * r) - y]); } }); } catch (e) {} }); return areas; })(%1)")
        .arg(selectorsJson);
}

// A ring seen on light and dark pages alike: white under red.
void drawRing(QImage& image, QPoint at) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    constexpr int kRadius = 18;
    painter.setPen(QPen(Qt::white, 7));
    painter.drawEllipse(at, kRadius, kRadius);
    painter.setPen(QPen(QColor(220, 20, 20), 4));
    painter.drawEllipse(at, kRadius, kRadius);
}

// The browser area as the window system shows it: read from the window's
// pixels where the platform can (X11, off screen), which is quicker than
// rendering the page anew and leaves it alone; rendered from the widget
// where it cannot (Wayland). A page is ready only once the view has painted
// it, so its pixels are there when the step's picture is taken.
QImage picture(QWidget& view) {
    QWidget* window = view.window();
    if (QScreen* screen = window->screen()) {
        const QRect area(view.mapTo(window, QPoint(0, 0)), view.size());
        const QImage shown =
            screen->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
                .toImage();
        if (!shown.isNull() && shown.size() == area.size() * shown.devicePixelRatio()) {
            return shown;
        }
    }
    return view.grab().toImage();
}

// The name of the style and of the script that hold pages still.
const QString kStillName = QStringLiteral("rovanta-still");

// Adds (on) or removes the style that hides the caret and puts every CSS
// animation and transition at its end, as a picture would show it once
// the page has settled.
QString stillScript(bool on) {
    return QStringLiteral(
               "(function (on) { var s = document.getElementById('%1');"
               " if (!on) { if (s) s.remove(); return; } if (s) return;"
               " s = document.createElement('style'); s.id = '%1';"
               " s.textContent = '*, *::before, *::after { caret-color: transparent !important;"
               " animation-duration: 0s !important; animation-delay: 0s !important;"
               " transition-duration: 0s !important; transition-delay: 0s !important; }';"
               " (document.head || document.documentElement).appendChild(s); })(%2)")
        .arg(kStillName, on ? QStringLiteral("true") : QStringLiteral("false"));
}

// Names the element at the point (CSS pixels of the view; x < 0 for none)
// and the focused field as a person reads them: the accessible label, the
// <label>, the placeholder, the name attribute, the text. Answers
// [[clicked, isField], focused].
QString namesScript(QPointF at) {
    return QStringLiteral(
               "(function (x, y) {"
               " function field(e) { var t = e.tagName.toLowerCase();"
               "  return t === 'textarea' || t === 'select' || (t === 'input' &&"
               "   !/^(button|submit|reset|image|checkbox|radio|hidden)$/.test(e.type)); }"
               " function clean(t) { return (t || '').replace(/\\s+/g, ' ').trim().slice(0, 80); }"
               " function nameOf(e) { if (!e) return ['', false];"
               "  e = e.closest('button,a,input,select,textarea,label,[role=button],[role=link]') "
               "|| e;"
               "  if (e.tagName.toLowerCase() === 'label' && e.control) e = e.control;"
               "  var n = e.getAttribute('aria-label'), by = e.getAttribute('aria-labelledby');"
               "  if (!n && by && document.getElementById(by)) n = "
               "document.getElementById(by).textContent;"
               "  if (!n && e.labels && e.labels.length) n = e.labels[0].textContent;"
               "  if (!n && field(e)) n = e.placeholder || e.name;"
               "  if (!n && e.tagName.toLowerCase() === 'input') n = e.value || e.alt;"
               "  if (!n && !field(e)) n = e.innerText || e.title || e.alt;"
               "  return [clean(n), field(e)]; }"
               " var a = document.activeElement;"
               " return [x < 0 ? ['', false] : nameOf(document.elementFromPoint(x, y)),"
               "  a && field(a) ? nameOf(a)[0] : '']; })(%1, %2)")
        .arg(at.x())
        .arg(at.y());
}

} // namespace

QtCamera::QtCamera(QWidget* window, WebEngineBrowser& browser)
    : m_window(window), m_browser(browser) {
    m_writer.setMaxThreadCount(1);
    // Encoding runs only when the processor is otherwise idle, so the page
    // and the keys of the next step never wait for it.
    m_writer.setThreadPriority(QThread::IdlePriority);
}

QtCamera::~QtCamera() {
    m_writer.waitForDone();
}

std::optional<rovanta::Point> QtCamera::take(const std::string& path,
                                             std::optional<rovanta::Point> ring) {
    QElapsedTimer timer;
    timer.start();
    QWebEngineView& view = m_browser.view();
    QImage image = picture(view);
    std::optional<rovanta::Point> ringed;
    if (ring) {
        const QPoint onPicture =
            view.mapFrom(m_window, QPoint(ring->x, ring->y)) * image.devicePixelRatio();
        drawRing(image, onPicture);
        ringed = rovanta::Point{onPicture.x(), onPicture.y()};
    }
    qCInfo(lcUi) << "Picture taken in" << timer.elapsed() << "ms";
    const QString file = QString::fromStdString(path);
    if (m_maskScript.isEmpty()) {
        write(image, file);
        return ringed;
    }
    // The masked areas go into the file beside the picture, which stays
    // as the page showed it.
    ++m_pendingAreas;
    view.page()->runJavaScript(m_maskScript, [this, image, file](const QVariant& result) mutable {
        std::vector<rovanta::PixelArea> areas;
        for (const QVariant& area : result.toList()) {
            const QVariantList n = area.toList();
            if (n.size() == 4) {
                areas.push_back({n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()});
            }
        }
        image.setText(QLatin1String(QtPictureFiles::kMaskKey), QtPictureFiles::maskText(areas));
        write(image, file);
        --m_pendingAreas;
    });
    return ringed;
}

void QtCamera::write(const QImage& image, const QString& file) {
    m_writer.start([image, file] {
        if (!QtPictureFiles::save(image, file)) {
            qCWarning(lcUi) << "Picture not written:" << file;
        }
    });
}

void QtCamera::setMasks(const std::vector<std::string>& selectors) {
    QJsonArray list;
    for (const std::string& selector : selectors) {
        list.append(QString::fromStdString(selector));
    }
    m_maskScript =
        selectors.empty()
            ? QString()
            : areasScript(QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
}

void QtCamera::readNames(std::optional<rovanta::Point> at,
                         std::function<void(rovanta::PageNames)> done) {
    QWebEngineView& view = m_browser.view();
    QPointF point(-1, -1);
    if (at) {
        point = QPointF(view.mapFrom(m_window, QPoint(at->x, at->y))) / view.zoomFactor();
    }
    view.page()->runJavaScript(namesScript(point), QWebEngineScript::ApplicationWorld,
                               [done = std::move(done)](const QVariant& result) {
                                   const QVariantList answer = result.toList();
                                   rovanta::PageNames names;
                                   if (answer.size() == 2) {
                                       const QVariantList clicked = answer[0].toList();
                                       if (clicked.size() == 2) {
                                           names.clicked = clicked[0].toString().toStdString();
                                           names.clickedField = clicked[1].toBool();
                                       }
                                       names.focused = answer[1].toString().toStdString();
                                   }
                                   done(std::move(names));
                               });
}

void QtCamera::holdStill(bool on) {
    if (on == m_still) {
        return;
    }
    m_still = on;
    QWebEnginePage* page = m_browser.view().page();
    // Every page loaded from now on, and the one shown now.
    for (const QWebEngineScript& old : page->scripts().find(kStillName)) {
        page->scripts().remove(old);
    }
    if (on) {
        QWebEngineScript script;
        script.setName(kStillName);
        script.setInjectionPoint(QWebEngineScript::DocumentReady);
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        script.setRunsOnSubFrames(true);
        script.setSourceCode(stillScript(true));
        page->scripts().insert(script);
    }
    page->runJavaScript(stillScript(on), QWebEngineScript::ApplicationWorld);
}

void QtCamera::flush() {
    // The masked areas are answered by the page; their pictures are
    // written once they are.
    QElapsedTimer waited;
    waited.start();
    while (m_pendingAreas > 0 && waited.elapsed() < kAreasWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    }
    m_writer.waitForDone();
}

std::vector<std::string> QtCamera::secrets() const {
    const auto* page = qobject_cast<const BrowserPage*>(m_browser.view().page());
    return page != nullptr ? page->secrets() : std::vector<std::string>();
}
