// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/input/CaptureOverlay.h"

#include <QEvent>
#include <QMouseEvent>

// As a sibling of the covered widget, with the same parent, the overlay can copy that widget's
// geometry and lie exactly over it. It starts hidden.
CaptureOverlay::CaptureOverlay(QWidget* covered)
    : QWidget(covered->parentWidget()), m_covered(covered) {
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setGeometry(covered->geometry());
    // Watching the covered widget lets eventFilter follow its moves and resizes.
    covered->installEventFilter(this);
    hide();
}

bool CaptureOverlay::takePress(Qt::MouseButton button) {
    // Any button other than the right reads the left latch. Two calls after one press give true,
    // then false.
    bool& latch = button == Qt::RightButton ? m_rightPressed : m_leftPressed;
    return std::exchange(latch, false);
}

bool CaptureOverlay::eventFilter(QObject* watched, QEvent* event) {
    // Follow the covered widget's place and size.
    if (watched == m_covered &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        setGeometry(m_covered->geometry());
    }
    return QWidget::eventFilter(watched, event);
}

// Only left and right presses are latched, but every press goes to the handler. Accepting the
// press keeps it from reaching the page beneath.
void CaptureOverlay::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_leftPressed = true;
    } else if (event->button() == Qt::RightButton) {
        m_rightPressed = true;
    }
    if (m_onPress) {
        m_onPress(event->globalPosition().toPoint());
    }
    event->accept();
}

// Accepting the release too keeps the page from seeing half of a click.
void CaptureOverlay::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}
