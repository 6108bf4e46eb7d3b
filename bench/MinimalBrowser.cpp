// SPDX-License-Identifier: GPL-3.0-or-later
// The floor the program is measured against: a bare Qt WebEngine window
// that loads one page and reports when the page has been painted: the
// first paint of the view's render widget after the load, once it is done
// (the program, too, reports its start page once that widget has painted
// it). Without a paint within a second it reports all the same.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>
#include <cstdio>

namespace {

// Reports the page once the render widget has painted after the load.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWebEngineView& view) : m_view(view) {
        m_fallback.setSingleShot(true);
        connect(&m_fallback, &QTimer::timeout, this, [this] { report("no paint in time"); });
    }

    // Watches for the next paint; called when the load has finished.
    void watch() {
        m_widget = m_view.focusProxy();
        if (m_widget == nullptr) {
            report("no render widget");
            return;
        }
        m_widget->installEventFilter(this);
        m_fallback.start(1000);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == m_widget) {
            m_widget->removeEventFilter(this);
            // Reported once this paint is done, so the view holds the page.
            QTimer::singleShot(0, this, [this] { report("painted"); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report(const char* how) {
        if (!m_reported) {
            m_reported = true;
            m_fallback.stop();
            std::fprintf(stderr, "DocumentComplete %s\n", how);
        }
    }

    QWebEngineView& m_view;
    QWidget* m_widget = nullptr;
    QTimer m_fallback;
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
    PaintWatch watch(view);
    QObject::connect(&view, &QWebEngineView::loadFinished, &watch, [&watch] { watch.watch(); });
    view.resize(1280, 1000);
    view.show();
    view.setUrl(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    return QApplication::exec();
}
