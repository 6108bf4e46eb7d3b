// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/web/ScriptAddresses.h"

#include "qt/system/Logging.h"

#include <QString>
#include <QUrl>
#include <QWebEnginePage>

namespace scriptaddresses {

bool run(QWebEnginePage& page, const std::string& address) {
    const QString text = QString::fromStdString(address).trimmed();
    const QLatin1String scheme("javascript:");
    // Leading spaces and letter case do not matter. For example, "  JavaScript:alert(1)" trims and
    // matches, then mid(11) leaves "alert(1)".
    if (!text.startsWith(scheme, Qt::CaseInsensitive)) {
        return false;
    }
    // Percent escapes in the script are decoded, so "%20" becomes a space before the script runs.
    const QString code = QUrl::fromPercentEncoding(text.mid(scheme.size()).toUtf8());
    qCInfo(lcBrowser) << "Script address run in the shown page";
    page.runJavaScript(code);
    return true;
}

} // namespace scriptaddresses
