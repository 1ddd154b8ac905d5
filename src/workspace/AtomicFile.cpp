// SPDX-License-Identifier: Apache-2.0
#include "workspace/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mixtal::workspace {

namespace {

// write may store fewer bytes than asked, so the loop continues from the offset reached. An
// interrupted call is retried. Any other error returns false and leaves errno for the caller.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FileWriteError::FileWriteError(const std::filesystem::path& file, const std::string& problem)
    : std::runtime_error(file.string() + ": " + problem), file_(file) {}

void WriteLinesAtomically(const std::filesystem::path& file,
                          const std::vector<std::string>& lines) {
    // Every line, including the last, ends in CR LF. An empty vector writes an empty file.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    const std::filesystem::path folder =
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    // The writer's process id in the name: a start can tell a file left by a killed writer from
    // one being written (see LeftoverFiles.h).
    std::string temp = (folder / ("." + file.filename().string() + ".tmp" +
                                  std::to_string(::getpid()) + "-XXXXXX"))
                           .string();
    // mkstemp replaces the trailing XXXXXX to make a unique name and creates the file. Keeping it
    // in the target's folder lets the rename stay on one file system. The leading dot hides it
    // from plain listings.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        throw FileWriteError(file, std::string("cannot write: ") + std::strerror(errno));
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // errno is read straight after the write and fsync, before close and unlink can overwrite it.
    const int writeError = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        throw FileWriteError(file, std::string("cannot write: ") + std::strerror(writeError));
    }
    ::chmod(temp.c_str(), 0644);
    // mkstemp creates the file readable only by its owner, so the mode is widened to 0644 before
    // the rename. The rename replaces the target in one step. If it fails, the temporary file is
    // removed and the target is left as it was.
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temp.c_str());
        throw FileWriteError(file, std::string("cannot replace: ") + std::strerror(renameError));
    }
    // Syncing the folder makes the rename itself durable. A failure here is ignored, since the new
    // file is already in place.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace mixtal::workspace
