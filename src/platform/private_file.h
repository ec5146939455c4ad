#pragma once
// The app's files hold a person's health diary and where they live and travel, so they
// are for the user alone: every file the app writes is 0600 and its own folders 0700,
// whatever the umask. A file is always written whole (a temporary beside it, renamed over
// it once every byte is on the file system), so a crash or a full disk leaves the old one.

#include <string>
#include <string_view>

namespace sky {

enum class Symlinks {
    replace, // a symlink at the path is replaced by the new file; its target is left alone
    follow,  // the file a symlink points to is replaced, so a link the user made stays one
};

// Writes `bytes` as the whole file at `path`, mode 0600. False (and the old file as it
// was) when it could not be written; the reason goes to the debug output.
bool write_private_file(const std::string& path, std::string_view bytes, Symlinks links = Symlinks::replace);

// The app's own folder: created (with any missing parents) if missing, and made 0700 if
// it is not. Parents keep their modes. False when it could not be made or tightened.
bool make_private_dir(const std::string& dir);

} // namespace sky
