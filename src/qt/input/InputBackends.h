// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/InputInjector.h"

#include <memory>

class CaptureOverlay;
class ClickArrival;
class QWidget;
class XTestBackend;

// Keys, clicks and the pointer as the X server's XTest extension makes them:
// real events that reach the focused window as if typed.
class XTestInput : public rovanta::InputInjector {
public:
    // overlay: the widget over the browser while points are captured.
    XTestInput(QWidget* window, CaptureOverlay& overlay, std::unique_ptr<XTestBackend> xtest);
    ~XTestInput() override;

    void keyEvent(std::uint8_t virtualKey, std::uint32_t flags) override;
    void mouseEvent(std::uint32_t flags) override;
    void setCursorPos(rovanta::Point screen) override;
    rovanta::Point clientToScreen(rovanta::Point client) const override;
    rovanta::Point cursorPos() const override;
    std::int16_t asyncKeyState(int virtualKey) const override;
    bool readyForKeys() const override;

private:
    QWidget* m_window;
    CaptureOverlay& m_overlay;
    std::unique_ptr<XTestBackend> m_xtest;
    std::unique_ptr<ClickArrival> m_clicks;
    mutable bool m_clickAwaited = false; // the last click went to our window, not yet arrived
    int m_releasesBefore = 0;            // releases that had arrived before it
};

// Keys and clicks as synthetic Qt events sent to the browser's input widget,
// where there is no X server (offscreen, Wayland); the pointer is known from
// our own moves and the presses the capture overlay takes.
class SyntheticInput : public rovanta::InputInjector {
public:
    SyntheticInput(QWidget* window, QWidget& view, CaptureOverlay& overlay);

    void keyEvent(std::uint8_t virtualKey, std::uint32_t flags) override;
    void mouseEvent(std::uint32_t flags) override;
    void setCursorPos(rovanta::Point screen) override;
    rovanta::Point clientToScreen(rovanta::Point client) const override;
    rovanta::Point cursorPos() const override;
    std::int16_t asyncKeyState(int virtualKey) const override;
    bool readyForKeys() const override;

private:
    QWidget* inputTarget() const;

    QWidget* m_window;
    QWidget& m_view;
    CaptureOverlay& m_overlay;
    rovanta::Point m_cursor;
    bool m_shift = false;
    bool m_control = false;
};

// The input backend for this session, chosen once: XTest on an X server
// that has it, synthetic events everywhere else. view: the browser's view,
// which takes the keys; overlay: the widget over it while points are captured.
std::unique_ptr<rovanta::InputInjector> createInput(QWidget* window, QWidget& view,
                                                    CaptureOverlay& overlay);
