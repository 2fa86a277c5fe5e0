/*
 * Path helpers plus whole-file I/O on file descriptors. writeReplacing writes to a temporary file
 * beside the target, syncs it and renames it over the target. readWhole reads a regular file up to
 * a byte limit. Both return an empty string or a message built from errno.
 */
#include "durable_write.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zenta::packers {

// Examples: "a/b/c" gives "a/b", "/x" gives "/", "x" gives ".", and "a/" gives "a".
std::string folderOf(const std::string &path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Examples: "a/b" gives "b" and "a/" gives an empty name.
std::string nameOf(const std::string &path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

// Reads errno, so it must be called before any other call can change it.
std::string reason(const char *what, const std::string &path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

} // namespace

std::string writeReplacing(const std::string &path, std::string_view data) {
    const std::string folder = folderOf(path);
    std::string temp = folder + "/.zenta-XXXXXX";
    // mkstemp fills in the XXXXXX of `temp` in place and creates the file. The temporary file is
    // in the target's folder, so the rename below stays within one filesystem.
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return reason("nedá sa vytvoriť dočasný súbor v priečinku", folder);
    std::string failure;
    std::size_t written = 0;
    // write may store fewer bytes than asked or be interrupted, so the loop goes on from `written`
    // until all of `data` is out or a real error occurs.
    while (failure.empty() && written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failure = reason("nedá sa zapísať", temp);
        else
            written += static_cast<std::size_t>(n);
    }
    if (failure.empty() && fchmod(fd, 0644) != 0)
        failure = reason("nedajú sa nastaviť práva súboru", temp);
    if (failure.empty() && fdatasync(fd) != 0)
        failure = reason("nedá sa uložiť na disk", temp);
    // The descriptor is closed on every path; a close error is reported only when nothing failed
    // before it.
    if (::close(fd) != 0 && failure.empty())
        failure = reason("nedá sa zatvoriť", temp);
    if (failure.empty() && std::rename(temp.c_str(), path.c_str()) != 0)
        failure = reason("nedá sa premenovať na", path);
    // On any failure the temporary file is removed, so the target keeps its old contents and no
    // stray file remains.
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        return failure;
    }
    // The folder is not synced: what these programs write is taken over at
    // once by the program that waits for it, which makes its own copy durable.
    return {};
}

std::string readWhole(const std::string &path, std::size_t limit, std::string &data) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return reason("nedá sa otvoriť", path);
    struct stat st {};
    // Folders, devices and pipes are refused before any read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return path + ": nie je obyčajný súbor";
    }
    // On a failure `data` may hold part of the file; callers use it only after an empty result.
    data.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const std::string failure = reason("nedá sa čítať", path);
            ::close(fd);
            return failure;
        }
        if (n == 0)
            break;
        // The check comes before appending, so a file of exactly `limit` bytes is accepted and one
        // byte more is refused.
        if (data.size() + static_cast<std::size_t>(n) > limit) {
            ::close(fd);
            return path + ": súbor je príliš veľký";
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return {};
}

} // namespace zenta::packers
