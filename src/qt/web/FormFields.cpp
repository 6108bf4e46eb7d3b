// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/web/FormFields.h"

#include "qt/web/HeldTime.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVariant>
#include <QWebEnginePage>
#include <utility>

namespace {

// A text as a JavaScript string literal (JSON-encoded, never spliced raw).
QString jsString(const QString& text) {
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

} // namespace

FormFields::FormFields(QWebEnginePage* page, int readWait, QObject* parent)
    : QObject(parent), m_page(page), m_readTime(new HeldTime(this)), m_readWait(readWait) {}

void FormFields::read(std::int16_t n, std::function<void(std::string)> done) {
    const QString script = QStringLiteral("(function(){var f=document.forms[0];if(!f)return '';"
                                          "var e=f.elements[%1];"
                                          "if(!e||e.value===undefined||e.value===null)return '';"
                                          "return String(e.value);})()")
                               .arg(n);
    auto answer = std::make_shared<std::function<void(std::string)>>(std::move(done));
    m_reads.push_back(answer);
    const auto answerOnce = [this, answer](const std::string& value) {
        if (*answer) {
            auto reply = std::exchange(*answer, nullptr);
            std::erase(m_reads, answer);
            reply(value);
        }
    };
    m_page->runJavaScript(script, [answerOnce](const QVariant& result) {
        answerOnce(result.toString().toStdString());
    });
    // A page that does not answer (its script busy) gives the empty text;
    // a page held by a person's box owes no answer meanwhile.
    m_readTime->callAfter(m_readWait, [answerOnce] { answerOnce({}); });
}

void FormFields::write(std::int16_t n, const std::string& value) {
    // The field is written as a user's edit writes it: through the value
    // setter of its element type's prototype, not the element's own
    // property, which a framework may have wrapped to track the value
    // (React then takes the input event for no change), followed by the
    // events an edit fires.
    const QString script =
        QStringLiteral("(function(){var f=document.forms[0];if(!f)return;"
                       "var e=f.elements[%1];if(!e||!('value' in e))return;"
                       "var p=[HTMLInputElement,HTMLTextAreaElement,HTMLSelectElement]"
                       ".map(function(t){return t.prototype;})"
                       ".find(function(q){return q.isPrototypeOf(e);});"
                       "var d=p&&Object.getOwnPropertyDescriptor(p,'value');"
                       "if(d&&d.set){d.set.call(e,%2);}else{e.value=%2;}"
                       "e.dispatchEvent(new "
                       "InputEvent('input',{bubbles:true,inputType:'insertReplacementText',"
                       "data:%2}));"
                       "e.dispatchEvent(new Event('change',{bubbles:true}));})()")
            .arg(n)
            .arg(jsString(QString::fromStdString(value)));
    m_page->runJavaScript(script);
}

void FormFields::hold(bool on) {
    m_readTime->hold(on);
}

void FormFields::answerAll() {
    for (const auto& read : std::exchange(m_reads, {})) {
        if (*read) {
            std::exchange(*read, nullptr)({});
        }
    }
}
