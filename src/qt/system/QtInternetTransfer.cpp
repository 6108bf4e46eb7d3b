// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/system/QtInternetTransfer.h"

#include "util/Cp1252.h"
#include "util/PathHelpers.h"
#include "util/TextFile.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

namespace {

// The charset named in a Content-Type header, empty when none is.
QByteArray charsetOf(const QByteArray& contentType) {
    // Each ';'-separated parameter is trimmed and matched case-insensitively, so "text/html;
    // Charset=\"UTF-8\"" gives UTF-8 once the 8 characters of "charset=" and the quotes are
    // dropped.
    for (const QByteArray& part : contentType.split(';')) {
        const QByteArray p = part.trimmed();
        if (p.toLower().startsWith("charset=")) {
            return p.mid(8).trimmed().replace("\"", "");
        }
    }
    return {};
}

// A charset Qt's decoder knows decides the text; a missing or unknown one falls back to
// rovanta::decodeText on the raw bytes.
std::string decode(const QByteArray& body, const QByteArray& charset) {
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) {
            return QString(decoder.decode(body)).toStdString();
        }
    }
    return rovanta::decodeText(std::string_view(body.constData(), body.size()));
}

} // namespace

QtInternetTransfer::QtInternetTransfer(QWidget* parent, int timeoutMs)
    : m_parent(parent), m_timeoutMs(timeoutMs) {}

std::optional<std::string> QtInternetTransfer::fetchText(const std::string& address) {
    const QString text = QString::fromStdString(address);
    // Only http: and https: (in any case) go to the network; anything else is read from disk.
    const bool web = text.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) ||
                     text.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
    if (!web) {
        // A local path (or file: address) is read as a text file is.
        const QUrl url(text);
        const std::string path =
            url.isLocalFile() ? url.toLocalFile().toStdString() : rovanta::toLocalPath(address);
        const auto bytes = rovanta::readFileBytes(path);
        if (!bytes) {
            return std::nullopt;
        }
        return rovanta::decodeText(*bytes);
    }

    QNetworkRequest request{QUrl(text)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = m_manager.get(request);
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    // A range of 0 to 0 gives a busy indicator, and with the 500 ms minimum duration a quick reply
    // never shows the dialog.
    QProgressDialog progress(QStringLiteral("Lade ") + text, QStringLiteral("Abbrechen"), 0, 0,
                             m_parent);
    progress.setWindowTitle(QStringLiteral("Rovanta"));
    progress.setMinimumDuration(500);
    progress.setWindowModality(Qt::WindowModal);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Time-out and cancel both abort the reply, which then finishes with an error, so the loop
    // ends and no text is returned.
    QObject::connect(&timeout, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(&progress, &QProgressDialog::canceled, reply, &QNetworkReply::abort);
    timeout.start(m_timeoutMs);
    // The loop is entered only while the reply still runs, so a reply that has already finished
    // does not leave it waiting.
    if (!reply->isFinished()) {
        loop.exec();
    }
    if (!reply->isFinished()) {
        // The program is quitting (which ends every event loop): the text
        // never arrived, and an empty answer must not pass for a tour.
        reply->abort();
    }
    // Stopped before the reply is touched again, so a late time-out cannot abort the reply being
    // read.
    timeout.stop();
    progress.reset();

    std::optional<std::string> result;
    // Without an HTTP response the status reads as 0, which passes the test, so error() alone
    // decides then.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status < 400) {
        result = decode(reply->readAll(),
                        charsetOf(reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()));
    }
    // The reply is freed later by the event loop, after its data has been read here.
    reply->deleteLater();
    return result;
}
