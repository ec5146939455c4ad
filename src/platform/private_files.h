#pragma once
// Files that hold a person's diary, written so that only they can read them: the folder
// 0700, each file 0600 whatever the umask, put in place by renaming a finished temporary
// over the old name (a crash never leaves half a file; a symlink at the name is replaced,
// never written through).

#include <string>
#include <utility>
#include <vector>

namespace sky {

// Creates the folder (and its parents) if missing and makes it 0700. False with a reason
// when it cannot be made or is not a folder.
bool make_private_dir(const std::string& dir, std::string& error);

// Writes every (path, bytes) pair, all or nothing as far as the file system allows: each
// is written to a temporary beside its path and checked; only when all are whole are they
// renamed into place, in order. On failure the temporaries are removed, the old files
// stay as they were, and `error` says what went wrong.
bool write_private_files(const std::vector<std::pair<std::string, std::string>>& files, std::string& error);

} // namespace sky
