/*
 * Saves a whole text by running create, write, fsync, close and rename in that order, with each
 * failing step leaving through Fail.
 */
#include "engine/storage/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

bool Fail(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
    return false;
}

}  // namespace

bool WriteFileReplacing(const std::string& path, std::string_view text, std::string* error) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + temp, errno);
    size_t done = 0;
    // A write may take only part: of 10 bytes, if 6 go out, the next call sends 4 from offset 6.
    // Empty text skips the loop and yields an empty file.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write returning 0 sets no errno, so EIO is reported.
            const int err = n < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(temp.c_str());
            return Fail(error, "cannot write " + temp, err);
        }
        done += static_cast<size_t>(n);
    }
    // Must precede the rename, or a power loss could leave the new name on incomplete data.
    if (::fsync(fd) != 0) {
        // Saved first because close and unlink may overwrite errno.
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, "cannot flush " + temp, err);
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, "cannot close " + temp, err);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, "cannot replace " + path, err);
    }
    // The rename itself is durable once the folder is flushed.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent, hence ".". Failure here is ignored, as the new file is
    // already in place.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace engine
