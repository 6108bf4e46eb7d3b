// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/windows/ControlSet.h"

#include "app/MainController.h"
#include "qt/windows/LazyStyleIcon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <cstring>
#include <stdexcept>

namespace {

// Builds the Qt widget for c.kind. mirrorText, bindOne and mirror later static_cast the widget
// back to this type, so kind and widget must match.
QWidget* make(const Control& c, QWidget* parent) {
    const QString caption = QString::fromUtf8(c.caption);
    switch (c.kind) {
    case ControlKind::Button: {
        auto* button = new QPushButton(caption, parent);
        // This keeps the button from becoming an automatic default button on focus, so Return does
        // not press it.
        button->setAutoDefault(false);
        // SP_CustomBase marks "no icon". Any other value gets a LazyStyleIcon, which is only
        // looked up when the icon is first drawn.
        if (c.icon != QStyle::SP_CustomBase) {
            button->setIcon(QIcon(new LazyStyleIcon(c.icon)));
        }
        return button;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(caption, parent);
    case ControlKind::LineEdit: {
        auto* edit = new QLineEdit(parent);
        // A line edit that neither stores nor runs anything only shows.
        edit->setReadOnly(!c.storesEdits && c.trigger == Trigger::None);
        return edit;
    }
    case ControlKind::Label:
        return new QLabel(parent);
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        // A tooltip goes only on items that have one at the same index. Tooltips beyond the item
        // count are ignored.
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            combo->addItem(QString::fromUtf8(c.items[i]));
            if (i < c.itemTooltips.size()) {
                combo->setItemData(static_cast<int>(i), QString::fromUtf8(c.itemTooltips[i]),
                                   Qt::ToolTipRole);
            }
        }
        return combo;
    }
    case ControlKind::TextBlock:
        return new QPlainTextEdit(parent);
    }
    return nullptr;
}

// The form state keeps CRLF line ends; the text box shows LF.
std::string withCrLf(const QString& text) {
    QString copy = text;
    // For example, "a\nb" becomes "a\r\nb", the reverse of what mirrorText does for a TextBlock.
    return copy.replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
}

void mirrorText(const Control& c, QWidget* w, const std::string& text) {
    const QString value = QString::fromStdString(text);
    switch (c.kind) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
        static_cast<QAbstractButton*>(w)->setText(value);
        break;
    case ControlKind::LineEdit: {
        auto* edit = static_cast<QLineEdit*>(w);
        if (edit->text() != value) { // keeps the cursor while the user types
            edit->setText(value);
        }
        break;
    }
    case ControlKind::Label:
        static_cast<QLabel*>(w)->setText(value);
        break;
    case ControlKind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(w);
        if (combo->currentText() != value) {
            combo->setCurrentText(value);
        }
        break;
    }
    case ControlKind::TextBlock: {
        auto* block = static_cast<QPlainTextEdit*>(w);
        QString shown = value;
        // For example, "x\r\ny" is shown as "x\ny". The comparison happens after this conversion,
        // so equal text in either line-end form does not reset the box.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (block->toPlainText() != shown) {
            // setPlainText emits textChanged. Without the blocker, the storing handler from
            // bindOne would write the mirrored text back into the form state.
            const QSignalBlocker quiet(block);
            block->setPlainText(shown);
        }
        break;
    }
    }
}

} // namespace

// The set keeps a pointer to each Control and captures it in handlers, so the span's elements must
// outlive the set. Each widget is owned by parent.
ControlSet::ControlSet(std::span<const Control> controls, QWidget* parent) {
    for (const Control& c : controls) {
        QWidget* widget = make(c, parent);
        widget->setObjectName(QString::fromUtf8(c.name));
        if (*c.tooltip != '\0') {
            widget->setToolTip(QString::fromUtf8(c.tooltip));
        }
        m_items.emplace_back(&c, widget);
    }
}

// A linear search that returns the first control whose name matches with strcmp. An unknown name
// throws std::logic_error instead of returning null.
QWidget* ControlSet::find(const char* name) const {
    for (const auto& [control, widget] : m_items) {
        if (std::strcmp(control->name, name) == 0) {
            return widget;
        }
    }
    throw std::logic_error(std::string("no control named ") + name);
}

void ControlSet::bind(const ControlContext& context, QObject* receiver) {
    for (const auto& [control, widget] : m_items) {
        bindOne(*control, widget, context, receiver);
    }
}

void ControlSet::bindOne(const Control& c, QWidget* w, const ControlContext& context,
                         QObject* receiver) {
    rovanta::FormState& state = context.controller.form().state;
    // fire holds c by reference and context by copy. For Route::Direct it runs the control at
    // once. Any other route hands controller.command a lambda that copies the value, so the
    // signal's string is not referenced after fire returns.
    const auto fire = [&c, context](const std::string& value) {
        if (c.route == Route::Direct) {
            c.run(context, value);
        } else {
            context.controller.command([&c, context, value] { c.run(context, value); });
        }
    };
    switch (c.kind) {
    case ControlKind::Button:
        if (c.trigger == Trigger::Click) {
            QObject::connect(static_cast<QPushButton*>(w), &QPushButton::clicked, receiver,
                             [fire] { fire({}); });
        }
        break;
    case ControlKind::CheckBox:
        if (c.storesEdits) {
            // clicked is emitted only for user clicks, not for setChecked in mirror, so mirroring
            // does not write back into the state.
            QObject::connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, receiver,
                             [&c, &state](bool on) { state.*c.checked = on; });
        }
        break;
    case ControlKind::LineEdit: {
        auto* edit = static_cast<QLineEdit*>(w);
        // textEdited is emitted for typing but not for setText, so mirror's updates trigger no
        // handler. The text is stored before fire runs, so the control sees the new value in the
        // state.
        QObject::connect(edit, &QLineEdit::textEdited, receiver,
                         [&c, &state, fire](const QString& t) {
                             if (c.storesEdits) {
                                 state.*c.text = t.toStdString();
                             }
                             if (c.trigger == Trigger::Edit) {
                                 fire(t.toStdString());
                             }
                         });
        if (c.trigger == Trigger::Return) {
            QObject::connect(edit, &QLineEdit::returnPressed, receiver,
                             [edit, fire] { fire(edit->text().toStdString()); });
        }
        break;
    }
    case ControlKind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(w);
        // activated is emitted on each user choice, even of the current item, and not by
        // setCurrentText in mirror. The chosen item's text is passed on whatever the control's
        // trigger is.
        QObject::connect(combo, &QComboBox::activated, receiver,
                         [combo, fire](int index) { fire(combo->itemText(index).toStdString()); });
        break;
    }
    case ControlKind::TextBlock: {
        auto* block = static_cast<QPlainTextEdit*>(w);
        if (c.storesEdits) {
            // The lambda holds state by reference, so the controller's form must outlive the
            // widget.
            QObject::connect(block, &QPlainTextEdit::textChanged, receiver, [&c, &state, block] {
                state.*c.text = withCrLf(block->toPlainText());
            });
        }
        break;
    }
    case ControlKind::Label:
        break;
    }
}

void ControlSet::mirror(const rovanta::MainForm& form) const {
    const rovanta::FormState& s = form.state;
    for (const auto& [c, w] : m_items) {
        // enabledIf is applied after enabledBy, so when a control has both, the form-state flag
        // decides.
        if (c->enabledBy) {
            w->setEnabled(form.isEnabled(*c->enabledBy));
        }
        if (c->enabledIf != nullptr) {
            w->setEnabled(s.*c->enabledIf);
        }
        if (c->shownIf != nullptr) {
            w->setVisible(s.*c->shownIf);
        }
        // If a control has both text and derived, the derived value is written last and is what
        // stays shown.
        if (c->text != nullptr) {
            mirrorText(*c, w, s.*c->text);
        }
        if (c->derived != nullptr) {
            mirrorText(*c, w, (s.*c->derived)());
        }
        if (c->checked != nullptr) {
            static_cast<QCheckBox*>(w)->setChecked(s.*c->checked);
        }
    }
}
