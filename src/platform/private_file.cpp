#include "platform/private_file.h"

#include <QDir>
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

// The file a chain of symlinks ends at (it need not exist yet); the path itself when it
// is no symlink or the chain does not end.
std::string link_target(const std::string& path)
{
    QFileInfo at(QString::fromStdString(path));
    if (!at.isSymLink()) return path;
    for (int depth = 0; depth < 40 && at.isSymLink(); ++depth) at.setFile(at.symLinkTarget());
    return at.isSymLink() ? path : at.filePath().toStdString();
}

} // namespace

bool write_private_file(const std::string& path, std::string_view bytes, Symlinks links)
{
    const std::string target = links == Symlinks::follow ? link_target(path) : path;
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        qWarning("files: cannot write %s: %s", target.c_str(), std::strerror(errno));
        return false;
    }
    const auto fail = [&](const char* what) {
        qWarning("files: %s %s failed: %s", what, target.c_str(), std::strerror(errno));
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    };
    // mkostemp's 0600 is itself cut by the umask; the mode is set outright.
    if (::fchmod(fd, kFileMode) != 0) return fail("protecting");
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("writing");
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // The size on disk is checked too: a short file must never replace a whole one.
    struct stat info {};
    if (::fsync(fd) != 0) return fail("syncing");
    if (::fstat(fd, &info) != 0 || info.st_size != static_cast<off_t>(bytes.size())) return fail("checking the size of");
    if (::close(fd) != 0) {
        qWarning("files: closing %s failed: %s", target.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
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

bool make_private_dir(const std::string& dir)
{
    if (dir.empty()) return false;
    const QString d = QString::fromStdString(dir);
    if (!QFileInfo(d).isDir()) {
        const QString parent = QFileInfo(QDir::cleanPath(d)).absolutePath();
        if (!QDir().mkpath(parent)) {
            qWarning("files: cannot create %s", qPrintable(parent));
            return false;
        }
        if (::mkdir(dir.c_str(), kDirMode) != 0 && errno != EEXIST) {
            qWarning("files: cannot create %s: %s", dir.c_str(), std::strerror(errno));
            return false;
        }
    }
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        qWarning("files: %s is not a folder", dir.c_str());
        return false;
    }
    if ((info.st_mode & 07777) == kDirMode) return true;
    if (::chmod(dir.c_str(), kDirMode) != 0) {
        qWarning("files: cannot make %s private: %s", dir.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace sky
