// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QWebEnginePage;

// "javascript:" addresses. Such an address loads no document: its script
// runs in the shown page, as a bookmarklet does, and the page stays as
// ready as it was (the engine starts no load for it, so waiting for one
// would never end).
namespace scriptaddresses {

// Runs a "javascript:" address in page; false for any other address.
bool run(QWebEnginePage& page, const std::string& address);

} // namespace scriptaddresses
