#include "platform/private_file.h"

#include <QFileInfo>
#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sky {

namespace {

constexpr mode_t kFileMode = 0600;
constexpr mode_t kDirMode = 0700;

std::string reason(const char* what, const std::string& path)
{
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// The file a chain of symlinks ends at (it need not exist yet); the path itself when it
// is no symlink or the chain does not end.
std::string link_target(const std::string& path)
{
    QFileInfo at(QString::fromStdString(path));
    if (!at.isSymLink()) return path;
    for (int depth = 0; depth < 40 && at.isSymLink(); ++depth)
        at.setFile(at.symLinkTarget());
    return at.isSymLink() ? path : at.filePath().toStdString();
}

// The one writer of the bytes: a new temporary beside `target`, 0600, every byte synced
// and its size checked. Its name goes to `temporary`; on failure it is removed again.
bool write_temporary(const std::string& target, std::string_view bytes, std::string& temporary, std::string& error)
{
    temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = reason("cannot write", target);
        temporary.clear();
        return false;
    }
    const auto fail = [&](const char* what) {
        error = reason(what, target);
        ::close(fd);
        ::unlink(temporary.c_str());
        temporary.clear();
        return false;
    };
    // mkostemp's 0600 is itself cut by the umask; the mode is set outright.
    if (::fchmod(fd, kFileMode) != 0) return fail("cannot protect");
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("cannot write");
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // The size on disk is checked too: a short file must never replace a whole one.
    struct stat info {};
    if (::fsync(fd) != 0) return fail("cannot sync");
    if (::fstat(fd, &info) != 0 || info.st_size != static_cast<off_t>(bytes.size()))
        return fail("cannot check the size of");
    if (::close(fd) != 0) {
        error = reason("cannot write", target);
        ::unlink(temporary.c_str());
        temporary.clear();
        return false;
    }
    return true;
}

} // namespace

bool write_private_file(const std::string& path, std::string_view bytes, Symlinks links)
{
    const std::string target = links == Symlinks::follow ? link_target(path) : path;
    std::string temporary, error;
    if (!write_temporary(target, bytes, temporary, error)) {
        qWarning("files: %s", error.c_str());
        return false;
    }
    // rename() replaces the directory entry itself: a symlink there is not written through.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        qWarning("files: saving %s failed: %s", target.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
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
            error = "cannot replace " + file.first + ": it is not a file";
            return false;
        }
    }
    std::vector<std::string> temps;
    const auto remove_temps = [&temps](std::size_t from) {
        for (std::size_t j = from; j < temps.size(); ++j)
            ::unlink(temps[j].c_str());
    };
    for (const auto& [path, bytes] : files) {
        std::string temporary;
        if (!write_temporary(path, bytes, temporary, error)) {
            remove_temps(0);
            return false;
        }
        temps.push_back(temporary);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (::rename(temps[i].c_str(), files[i].first.c_str()) != 0) {
            error = reason("cannot replace", files[i].first);
            remove_temps(i);
            return false;
        }
    }
    return true;
}

bool make_private_dir(const std::string& dir, std::string& error)
{
    if (dir.empty()) {
        error = "there is no folder to write to";
        return false;
    }
    std::string path = dir;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path == "/") {
        error = "cannot use / as the app's folder";
        return false;
    }
    for (std::size_t at = 1; at < path.size(); ++at) {
        if (path[at] != '/' || path[at - 1] == '/') continue;
        const std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), 0755) == 0) {
            // A parent the user had not got: the umask decides what others may do, but its
            // owner must be able to go on into it (a umask of 0277 would leave 0500).
            struct stat made {};
            if (::stat(part.c_str(), &made) != 0 || ::chmod(part.c_str(), (made.st_mode & 07777) | 0700) != 0) {
                error = reason("cannot make the folder", part);
                return false;
            }
        } else if (errno != EEXIST) {
            error = reason("cannot make the folder", part);
            return false;
        }
    }
    if (::mkdir(path.c_str(), kDirMode) != 0 && errno != EEXIST) {
        error = reason("cannot make the folder", path);
        return false;
    }
    struct stat at {};
    if (::lstat(path.c_str(), &at) != 0) {
        error = reason("cannot use the folder", path);
        return false;
    }
    if (S_ISLNK(at.st_mode)) {
        // Followed only to a folder of the user's own: a link planted to someone else's
        // folder would put the diary there.
        if (::stat(path.c_str(), &at) != 0) {
            error = reason("cannot use the folder", path);
            return false;
        }
        if (S_ISDIR(at.st_mode) && at.st_uid != ::geteuid()) {
            error = "cannot use the folder " + path + ": it is a link to a folder that is not yours";
            return false;
        }
    }
    if (!S_ISDIR(at.st_mode)) {
        errno = ENOTDIR;
        error = reason("cannot use the folder", path);
        return false;
    }
    if ((at.st_mode & 07777) != kDirMode && ::chmod(path.c_str(), kDirMode) != 0) {
        error = reason("cannot make private the folder", path);
        return false;
    }
    return true;
}

bool make_private_dir(const std::string& dir)
{
    std::string error;
    if (make_private_dir(dir, error)) return true;
    qWarning("files: %s", error.c_str());
    return false;
}

} // namespace sky
