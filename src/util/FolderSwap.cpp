// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/FolderSwap.h"

#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;

namespace rovanta {

bool replaceFolder(const fs::path& fresh, const fs::path& target) {
    std::error_code error;
    const fs::path old = target.string() + ".alt";
    fs::remove_all(old, error);
    const bool hadOld = fs::exists(target, error);
    if (hadOld) {
        fs::rename(target, old, error);
        if (error) {
            errno = error.value();
            return false;
        }
    }
    fs::rename(fresh, target, error);
    if (error) {
        const int why = error.value();
        if (hadOld) {
            fs::rename(old, target, error);
        }
        errno = why; // the reason, not the way back's
        return false;
    }
    fs::remove_all(old, error);
    return true;
}

bool publishFolder(const fs::path& fresh, const fs::path& target) {
    std::error_code error;
    fs::permissions(fresh,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    error);
    if (!replaceFolder(fresh, target)) {
        const int why = errno;
        fs::remove_all(fresh, error);
        errno = why;
        return false;
    }
    return true;
}

} // namespace rovanta
