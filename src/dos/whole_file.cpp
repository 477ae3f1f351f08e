/*
 * Reads a plain file into memory in one bounded pass: the path is opened, the open descriptor
 * itself is checked, and bytes are gathered until the file ends or exceeds the limit.
 */
#include "dos/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

WholeFileRead Refused(FileRead result, std::string why) { return {result, {}, std::move(why)}; }

}  // namespace

// Opened without blocking, so that a FIFO without a writer cannot hold the
// program; what the open found is looked at before a byte is read.
WholeFileRead ReadWholeFile(const std::string& path, size_t largest) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR means a parent in the path is not a folder, so the file cannot exist either.
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return Refused(missing ? FileRead::Missing : FileRead::Failed, std::strerror(errno));
    }
    struct stat about {};
    if (fstat(fd, &about) != 0 || !S_ISREG(about.st_mode)) {
        const bool folder = S_ISDIR(about.st_mode);
        close(fd);
        return Refused(FileRead::NotPlain, folder ? "it is a folder" : "it is not a plain file");
    }
    WholeFileRead read;
    // One spare byte reveals an overlong file: with a limit of 10, an 11th byte read means
    // refusal.
    read.text.assign(largest + 1, '\0');
    size_t got = 0;
    while (got < read.text.size()) {
        const ssize_t n = ::read(fd, read.text.data() + got, read.text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, since close may overwrite errno.
            const int error = errno;
            close(fd);
            return Refused(FileRead::Failed, std::strerror(error));
        }
        if (n == 0) break;
        got += size_t(n);
    }
    close(fd);
    if (got > largest) return Refused(FileRead::TooLong, "it is longer than " + std::to_string(largest) + " bytes");
    // Cuts off the unused zero filler.
    read.text.resize(got);
    return read;
}
