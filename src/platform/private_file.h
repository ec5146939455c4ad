#pragma once
// The app's files hold a person's health diary and where they live and travel, so they
// are for the user alone: every file the app writes is 0600 and its own folders 0700,
// whatever the umask. A file is always written whole (a temporary beside it, renamed over
// it once every byte is on the file system), so a crash or a full disk leaves the old one.
//
// Links, one rule. A folder that is a link to a folder the user owns is followed: people
// move their data or Documents elsewhere that way. A file is never opened through a link:
// the new bytes go to a temporary, renamed into place. Where the file is the user's own
// (the save file, services.ini) and they made its name a link, the rename lands on the
// link's target so their link stays one; a link at the name of a file the app makes on
// its own (the cache, an export) is itself replaced.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sky {

enum class Symlinks {
    replace, // a symlink at the path is replaced by the new file; its target is left alone
    follow,  // the file a symlink points to is replaced, so a link the user made stays one
};

// Writes `bytes` as the whole file at `path`, mode 0600. False (and the old file as it
// was) when it could not be written; the reason goes to the debug output.
bool write_private_file(const std::string& path, std::string_view bytes, Symlinks links = Symlinks::replace);

// Writes every (path, bytes) pair, all or nothing as far as the file system allows: each
// is written to a temporary beside its path and checked; only when all are whole are they
// renamed into place, in order (links at the names replaced). On failure the temporaries
// are removed, the old files stay as they were, and `error` says what went wrong.
bool write_private_files(const std::vector<std::pair<std::string, std::string>>& files, std::string& error);

// The app's own folder: made if missing, and made 0700 if it is not; a link to a folder
// the user owns is followed (its target made 0700). Each missing parent is made so that
// its owner can go on, (0755 & ~umask) | 0700; existing parents keep their modes. False
// with a reason when it could not be made, is no folder, or is a link to one not the
// user's.
bool make_private_dir(const std::string& dir, std::string& error);
// The same, the reason going to the debug output.
bool make_private_dir(const std::string& dir);

} // namespace sky
