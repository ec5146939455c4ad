#include "platform/private_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sky {

namespace {

std::string reason(const char* what, const std::string& path)
{
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// Writes bytes to a new file at tmp (refusing one that exists), 0600, synced to disk.
bool write_new(const std::string& tmp, const std::string& bytes, std::string& error)
{
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = reason("cannot create", tmp);
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0; // the umask may have taken the owner's write bit
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    if (!ok) error = reason("cannot write", tmp);
    if (::close(fd) != 0 && ok) {
        error = reason("cannot write", tmp);
        ok = false;
    }
    return ok;
}

} // namespace

bool make_private_dir(const std::string& dir, std::string& error)
{
    if (dir.empty()) {
        error = "this device has no documents folder";
        return false;
    }
    for (std::size_t at = 1; at <= dir.size(); ++at) {
        if (at < dir.size() && dir[at] != '/') continue;
        const std::string part = dir.substr(0, at);
        // Parents are the user's own folders: made if missing, otherwise left as they are.
        if (::mkdir(part.c_str(), at == dir.size() ? 0700 : 0755) != 0 && errno != EEXIST) {
            error = reason("cannot make the folder", part);
            return false;
        }
    }
    struct stat info {};
    if (::lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        error = reason("cannot use the folder", dir);
        return false;
    }
    if ((info.st_mode & 0777) != 0700 && ::chmod(dir.c_str(), 0700) != 0) {
        error = reason("cannot make private the folder", dir);
        return false;
    }
    return true;
}

bool write_private_files(const std::vector<std::pair<std::string, std::string>>& files, std::string& error)
{
    // A name taken by a folder or a device would fail its rename after the others had
    // gone through: refused before anything is written.
    for (const auto& file : files) {
        struct stat info {};
        if (::lstat(file.first.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
            errno = EEXIST;
            error = "cannot replace " + file.first + ": it is not a file";
            return false;
        }
    }
    std::vector<std::string> temps;
    auto remove_temps = [&temps] {
        for (const std::string& t : temps) ::unlink(t.c_str());
    };
    for (const auto& [path, bytes] : files) {
        const std::string tmp = path + ".part-" + std::to_string(::getpid());
        ::unlink(tmp.c_str()); // a leftover of a crashed run of this process id
        if (!write_new(tmp, bytes, error)) {
            ::unlink(tmp.c_str());
            remove_temps();
            return false;
        }
        temps.push_back(tmp);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::rename(temps[i].c_str(), files[i].first.c_str()) != 0) {
            error = reason("cannot replace", files[i].first);
            for (std::size_t j = i; j < temps.size(); ++j) ::unlink(temps[j].c_str());
            return false;
        }
    }
    return true;
}

} // namespace sky
