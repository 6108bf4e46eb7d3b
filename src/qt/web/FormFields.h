// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class HeldTime;
class QWebEnginePage;

// The fields of the page's first form, read and written by their number.
// A read is answered once: with the field's value, or with the empty text
// when the page gives no answer in time or its renderer is gone.
class FormFields : public QObject {
public:
    // readWait: the longest wait for a field's value, in ms.
    FormFields(QWebEnginePage* page, int readWait, QObject* parent);

    // Asks the page for field n's value; done hears it (or "").
    void read(std::int16_t n, std::function<void(std::string)> done);
    // Writes value into field n as a user's edit would.
    void write(std::int16_t n, const std::string& value);
    // Sets the longest wait for a read; it stands still while held.
    void setReadWait(int ms) { m_readWait = ms; }
    // A person's box opened (true) or closed (false): reads wait meanwhile.
    void hold(bool on);
    // Answers every read still waiting with the empty text (no page to ask).
    void answerAll();

private:
    QWebEnginePage* m_page;
    HeldTime* m_readTime; // the time reads wait, held while a person answers
    int m_readWait;
    // Reads not answered yet; each is answered once, "" when given up.
    std::vector<std::shared_ptr<std::function<void(std::string)>>> m_reads;
};
