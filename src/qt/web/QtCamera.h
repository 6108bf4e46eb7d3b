// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Camera.h"

#include <QString>
#include <QThreadPool>

class QWidget;
class WebEngineBrowser;

// Pictures of the browser area: grabbed on the user-interface thread (the
// page as it is shown), ringed where the player clicks, and encoded and
// written as PNG on a worker thread of their own, off the step's path.
class QtCamera : public rovanta::Camera {
public:
    // window: the main window, whose client coordinates the ring is given in.
    QtCamera(QWidget* window, WebEngineBrowser& browser);
    ~QtCamera() override;

    std::optional<rovanta::Point> take(const std::string& path,
                                       std::optional<rovanta::Point> ring) override;
    void setMasks(const std::vector<std::string>& selectors) override;
    void readNames(std::optional<rovanta::Point> at,
                   std::function<void(rovanta::PageNames)> done) override;
    void holdStill(bool on) override;
    void flush() override;
    std::vector<std::string> secrets() const override;

private:
    // Encodes and writes the picture on the writer thread.
    void write(const QImage& image, const QString& file);

    QWidget* m_window;
    WebEngineBrowser& m_browser;
    QThreadPool m_writer;   // one thread: pictures are written in order
    QString m_maskScript;   // reads the masked elements' areas; empty for none
    int m_pendingAreas = 0; // pictures waiting for their masked areas
    bool m_still = false;   // pages are held still
};
