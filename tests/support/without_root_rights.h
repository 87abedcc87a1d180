#pragma once
// A person's program runs without root's right to read and write any file,
// so a file of mode 000 cannot be read and a folder without write rights
// takes no file. Tests of that run as such a user: in a fresh copy of the
// test program that gives root up (to "nobody") when the tests run as root,
// or right here when they do not.

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "support/fresh_process.h"
#include "support/temp_dir.h"

namespace talvo::test {

// The user and group a test runs as when the tests run as root.
constexpr uid_t kUnprivilegedUser = 65534;
constexpr gid_t kUnprivilegedGroup = 65534;

// Whether the tests run as root, whose rights the checks of a file's mode
// do not bind.
inline bool RunningAsRoot() { return ::geteuid() == 0; }

// Gives `path`, and all under it, to the user a test runs as, so that it
// may use what root prepared. Nothing to do when the tests do not run as
// root.
inline void GiveToUnprivilegedUser(const std::filesystem::path& path) {
    if (!RunningAsRoot()) return;
    [[maybe_unused]] const int ignored = ::lchown(path.c_str(), kUnprivilegedUser, kUnprivilegedGroup);
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(path))) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
        [[maybe_unused]] const int each = ::lchown(entry.path().c_str(), kUnprivilegedUser, kUnprivilegedGroup);
}

// Gives root's rights up for good in this process (nothing to do when it
// has none); false when they cannot be given up.
inline bool DropRootRights() {
    if (!RunningAsRoot()) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kUnprivilegedGroup) == 0 && ::setuid(kUnprivilegedUser) == 0 &&
           ::geteuid() == kUnprivilegedUser;
}

// Runs `prepare`, then `body` without root's rights, in a fresh temporary
// folder that is the working directory and belongs to the body's user.
// `prepare` keeps root's rights where the tests have them: what it makes
// is root's (a file the body's user may not read, nor link to).
template <typename Prepare, typename Body>
void InFolderWithoutRootRights(Prepare prepare, Body body) {
    const auto run = [&prepare, &body](bool drop) {
        ScopedTempDir dir;
        prepare();
        if (drop) {
            [[maybe_unused]] const int ignored = ::chown(dir.path().c_str(), kUnprivilegedUser, kUnprivilegedGroup);
            ASSERT_TRUE(DropRootRights()) << "root's rights could not be given up";
        }
        body();
    };
    if (!RunningAsRoot()) {
        run(false);
        return;
    }
    InFreshProcess([&run] { run(true); });
}

}  // namespace talvo::test
