#include "platform/WorkConfinement.h"

#include "platform/FolderHandle.h"

#ifdef __linux__
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#ifdef __linux__

namespace {

// What the confinement governs: making every kind of entry, removing one, and moving one into
// another folder. Writing to a file's contents is not among them.
constexpr __u64 kGoverned = LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR
    | LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO
    | LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM | LANDLOCK_ACCESS_FS_REMOVE_DIR
    | LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_REFER;

// What the work needs beneath its folder: a rename within it removes the entry and makes one of
// the file's kind (a listed file is a regular file or a link to one), and link + unlink make and
// remove names of the file. Moving between folders stays refused, even beneath it.
constexpr __u64 kAllowedBeneath
    = LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_SYM | LANDLOCK_ACCESS_FS_REMOVE_FILE;

// Before its second version Landlock cannot govern a move into another folder.
constexpr long kLeastVersion = 2;

long landlockVersion()
{
    const long version
        = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return version < 0 ? 0 : version;
}

} // namespace

bool confineThreadToFolder(const FolderHandle &folder)
{
    if (gettid() == getpid() || landlockVersion() < kLeastVersion)
        return false;
    landlock_ruleset_attr ruleset {};
    ruleset.handled_access_fs = kGoverned;
    const int rules = int(syscall(SYS_landlock_create_ruleset, &ruleset, sizeof ruleset, 0));
    if (rules < 0)
        return false;
    // The rule holds the folder the handle opened, whatever its path names meanwhile.
    landlock_path_beneath_attr beneath {};
    beneath.allowed_access = kAllowedBeneath;
    beneath.parent_fd = int(folder.native());
    // The thread, and only it, gives up gaining privileges (a set-user-ID program), which
    // Landlock asks of an unprivileged thread that restricts itself.
    const bool confined
        = syscall(SYS_landlock_add_rule, rules, LANDLOCK_RULE_PATH_BENEATH, &beneath, 0) == 0
        && prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && syscall(SYS_landlock_restrict_self, rules, 0) == 0;
    close(rules);
    return confined;
}

#else

bool confineThreadToFolder(const FolderHandle &)
{
    // No system but Linux here offers a confinement to one folder that a thread can take alone.
    return false;
}

#endif
