// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/input/InputBackends.h"

#include "player/KeyTyping.h"
#include "qt/input/CaptureOverlay.h"
#include "qt/input/ClickArrival.h"
#include "qt/input/XTestBackend.h"
#include "qt/system/Logging.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <array>
#include <string_view>
#include <utility>

using rovanta::Point;

namespace {

// A key as a keyboard on the X server delivers it to Qt, for synthetic
// events: Qt key, text, the XKB keycode and keysym of a US keyboard (from
// which the browser engine derives the page's KeyboardEvent.code) and
// whether the key is on the keypad. Key_unknown for codes without a key of
// their own.
struct SyntheticKey {
    int key = Qt::Key_unknown;
    QString text;
    quint32 scanCode = 0;
    quint32 keysym = 0;
    bool keypad = false;
};

// The XKB keycode of a letter or digit on a US keyboard.
quint32 usKeycodeOf(std::uint8_t vk) {
    if (vk >= '1' && vk <= '9') {
        return 10 + (vk - '1');
    }
    if (vk == '0') {
        return 19;
    }
    // The letter rows, each with the keycode of its first key.
    static const std::array<std::pair<std::string_view, quint32>, 3> kRows{
        {{"QWERTYUIOP", 24}, {"ASDFGHJKL", 38}, {"ZXCVBNM", 52}}};
    for (const auto& [row, first] : kRows) {
        if (const auto at = row.find(static_cast<char>(vk)); at != std::string_view::npos) {
            return first + static_cast<quint32>(at);
        }
    }
    return 0;
}

// A letter key: with Control a keyboard's driver gives the engine no text
// (the page then sees the plain letter as the key), with Shift the capital.
SyntheticKey letterKey(std::uint8_t vk, bool shift, bool control) {
    const QChar letter = QChar(shift ? vk : vk + ('a' - 'A'));
    return {Qt::Key_A + (vk - 'A'), control ? QString() : QString(letter), usKeycodeOf(vk),
            letter.unicode(), false};
}

SyntheticKey syntheticKeyOf(std::uint8_t vk, bool shift, bool control) {
    if (vk >= '0' && vk <= '9') {
        return {Qt::Key_0 + (vk - '0'), QString(QChar(vk)), usKeycodeOf(vk), vk, false};
    }
    if (vk >= 'A' && vk <= 'Z') {
        return letterKey(vk, shift, control);
    }
    switch (vk) {
    case 9:
        return {Qt::Key_Tab, QStringLiteral("\t"), 23, 0xff09, false};
    case 13:
        return {Qt::Key_Return, QStringLiteral("\r"), 36, 0xff0d, false};
    case 16:
        return {Qt::Key_Shift, {}, 50, 0xffe1, false};
    case 17:
        return {Qt::Key_Control, {}, 37, 0xffe3, false};
    case 106:
        return {Qt::Key_Asterisk, QStringLiteral("*"), 63, 0xffaa, true};
    case 107:
        return {Qt::Key_Plus, QStringLiteral("+"), 86, 0xffab, true};
    case 109:
        return {Qt::Key_Minus, QStringLiteral("-"), 82, 0xffad, true};
    case 110:
        // A US keyboard's keypad has no separator: the comma key, as the
        // X11 backend types it there.
        return {Qt::Key_Comma, QStringLiteral(","), 59, 0x2c, false};
    case 111:
        return {Qt::Key_Slash, QStringLiteral("/"), 106, 0xffaf, true};
    default:
        return {};
    }
}

Point mapToScreen(const QWidget* window, Point client) {
    const QPoint p = window->mapToGlobal(QPoint(client.x, client.y));
    return {p.x(), p.y()};
}

Qt::MouseButton buttonOf(int virtualKey) {
    return virtualKey == rovanta::kVkRightButton ? Qt::RightButton : Qt::LeftButton;
}

} // namespace

// The X windows of the program's visible top-level windows (the main
// window, its dialogs).
std::vector<unsigned long> ownWindows() {
    std::vector<unsigned long> windows;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->internalWinId() != 0) {
            windows.push_back(static_cast<unsigned long>(widget->internalWinId()));
        }
    }
    return windows;
}

XTestInput::XTestInput(QWidget* window, CaptureOverlay& overlay,
                       std::unique_ptr<XTestBackend> xtest)
    : m_window(window), m_overlay(overlay), m_xtest(std::move(xtest)),
      m_clicks(std::make_unique<ClickArrival>()) {}

XTestInput::~XTestInput() = default;

void XTestInput::keyEvent(std::uint8_t virtualKey, std::uint32_t flags) {
    const bool down = flags != rovanta::kKeyUp;
    qCInfo(lcInput).noquote() << (down ? "KeyDown" : "KeyUp") << loggedKey(virtualKey);
    m_xtest->key(virtualKey, down);
}

void XTestInput::mouseEvent(std::uint32_t flags) {
    const bool down = flags == rovanta::kMouseLeftDown;
    if (!down) {
        // A click over one of our windows is awaited before keys follow; one
        // elsewhere (the screen's corner) never reaches the program.
        m_clickAwaited = m_xtest->pointerIn(ownWindows());
        m_releasesBefore = m_clicks->released();
    }
    m_xtest->leftButton(down);
}

bool XTestInput::readyForKeys() const {
    if (m_clickAwaited && m_clicks->released() <= m_releasesBefore) {
        return false;
    }
    m_clickAwaited = false;
    return m_xtest->focusIn(ownWindows());
}

void XTestInput::setCursorPos(Point screen) {
    m_xtest->moveTo(screen.x, screen.y);
}

Point XTestInput::clientToScreen(Point client) const {
    return mapToScreen(m_window, client);
}

Point XTestInput::cursorPos() const {
    Point p;
    bool left = false;
    bool right = false;
    m_xtest->pointer(p.x, p.y, left, right);
    return p;
}

std::int16_t XTestInput::asyncKeyState(int virtualKey) const {
    const Qt::MouseButton button = buttonOf(virtualKey);
    // The capture overlay keeps presses from the page; it notes them.
    bool pressed = m_overlay.takePress(button);
    if (!pressed) {
        Point p;
        bool left = false;
        bool right = false;
        m_xtest->pointer(p.x, p.y, left, right);
        pressed = button == Qt::RightButton ? right : left;
    }
    return pressed ? std::int16_t{1} : std::int16_t{0};
}

SyntheticInput::SyntheticInput(QWidget* window, QWidget& view, CaptureOverlay& overlay)
    : m_window(window), m_view(view), m_overlay(overlay) {
    m_overlay.setPressHandler([this](QPoint global) { m_cursor = {global.x(), global.y()}; });
}

QWidget* SyntheticInput::inputTarget() const {
    // A dialog in front (the page's file chooser or login) takes the keys,
    // as it would take a person's.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal->focusWidget() != nullptr ? modal->focusWidget() : modal;
    }
    QWidget* proxy = m_view.focusProxy();
    return proxy != nullptr ? proxy : &m_view;
}

void SyntheticInput::keyEvent(std::uint8_t virtualKey, std::uint32_t flags) {
    const bool down = flags != rovanta::kKeyUp;
    qCInfo(lcInput).noquote() << (down ? "KeyDown" : "KeyUp") << loggedKey(virtualKey);
    const SyntheticKey key = syntheticKeyOf(virtualKey, m_shift, m_control);
    if (key.key == Qt::Key_unknown) {
        return;
    }
    // As on X, an event carries the modifiers held before it: Shift and
    // Control are keys of their own, pressed before and released after.
    Qt::KeyboardModifiers modifiers;
    quint32 nativeModifiers = 0;
    if (m_shift) {
        modifiers |= Qt::ShiftModifier;
        nativeModifiers |= 1; // ShiftMask
    }
    if (m_control) {
        modifiers |= Qt::ControlModifier;
        nativeModifiers |= 4; // ControlMask
    }
    if (key.keypad) {
        modifiers |= Qt::KeypadModifier;
    }
    if (virtualKey == rovanta::kVkShift || virtualKey == rovanta::kVkControl) {
        (virtualKey == rovanta::kVkShift ? m_shift : m_control) = down;
    }
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, key.key, modifiers, key.scanCode,
                    key.keysym, nativeModifiers, key.text);
    QCoreApplication::sendEvent(inputTarget(), &event);
}

void SyntheticInput::mouseEvent(std::uint32_t flags) {
    const bool down = flags == rovanta::kMouseLeftDown;
    QWidget* target = inputTarget();
    const QPointF global(m_cursor.x, m_cursor.y);
    const QPointF local = target->mapFromGlobal(global);
    if (!target->rect().contains(local.toPoint())) {
        // The pointer is not over the page (an entry's point 0;0 leaves it at
        // the screen's corner): as with a real click there, the page gets
        // nothing. A press sent to it anyway would take the focus from the
        // field the page has focused (autofocus) and lose the first keys.
        qCInfo(lcInput) << "Click outside the page not sent" << global;
        return;
    }
    QMouseEvent event(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, local, global,
                      Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void SyntheticInput::setCursorPos(Point screen) {
    m_cursor = screen;
}

Point SyntheticInput::clientToScreen(Point client) const {
    return mapToScreen(m_window, client);
}

Point SyntheticInput::cursorPos() const {
    return m_cursor;
}

std::int16_t SyntheticInput::asyncKeyState(int virtualKey) const {
    return m_overlay.takePress(buttonOf(virtualKey)) ? std::int16_t{1} : std::int16_t{0};
}

bool SyntheticInput::readyForKeys() const {
    return true; // events sent straight to the page's widget, in order
}

std::unique_ptr<rovanta::InputInjector> createInput(QWidget* window, QWidget& view,
                                                    CaptureOverlay& overlay) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (auto xtest = XTestBackend::open()) {
            return std::make_unique<XTestInput>(window, overlay, std::move(xtest));
        }
    }
    return std::make_unique<SyntheticInput>(window, view, overlay);
}
