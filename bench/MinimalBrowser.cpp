// SPDX-License-Identifier: GPL-3.0-or-later
// The floor the program is measured against: a bare Qt WebEngine window
// that loads one page and reports when the page has been painted, found
// the way the program finds it: once the load has finished, the page's
// second animation frame confirms that a frame of the loaded document was
// drawn, and the view's next paint shows it. Without a paint within the
// program's waits (1000 ms for the frame, 150 ms for the paint) it reports
// all the same, as the program does.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>

namespace {

const QString kShown = QStringLiteral("minimal-browser-shown");

// Reports the page once a frame drawn after the load has been painted.
class PaintWatch : public QWebEnginePage {
public:
    explicit PaintWatch(QWebEngineView& view) : QWebEnginePage(&view), m_view(view) {
        m_wait.setSingleShot(true);
        connect(&m_wait, &QTimer::timeout, this, [this] { report("no paint in time"); });
        connect(this, &QWebEnginePage::loadFinished, this, [this] {
            m_wait.start(1000);
            runJavaScript(QStringLiteral("requestAnimationFrame(function () {"
                                         " requestAnimationFrame(function () {"
                                         " console.debug('%1'); }); });")
                              .arg(kShown));
        });
    }

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel /*level*/, const QString& message,
                                  int /*line*/, const QString& /*source*/) override {
        if (message != kShown || m_reported) {
            return;
        }
        m_widget = m_view.focusProxy();
        if (m_widget == nullptr) {
            report("no render widget");
            return;
        }
        m_widget->installEventFilter(this);
        m_wait.start(150);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == m_widget) {
            m_widget->removeEventFilter(this);
            // Reported once this paint is done, so the view holds the page.
            QTimer::singleShot(0, this, [this] { report("painted"); });
        }
        return QWebEnginePage::eventFilter(watched, event);
    }

private:
    void report(const char* how) {
        if (!m_reported) {
            m_reported = true;
            m_wait.stop();
            std::fprintf(stderr, "DocumentComplete %s\n", how);
        }
    }

    QWebEngineView& m_view;
    QWidget* m_widget = nullptr;
    QTimer m_wait;
    bool m_reported = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: minimal_browser PAGE\n");
        return 2;
    }
    QWebEngineView view;
    auto* page = new PaintWatch(view);
    view.setPage(page);
    view.resize(1280, 1000);
    view.show();
    view.setUrl(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    return QApplication::exec();
}
