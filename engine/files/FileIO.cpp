// SPDX-License-Identifier: MIT
#include "engine/files/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

// Reads, writes and deletes whole files through POSIX calls and reports failures as a Result whose
// message names the step, the path and the system's reason. Since later calls may change errno, it
// is passed in or saved before any clean-up. WriteAtomic and Append both create the parent folder
// first and share WriteAllTo for the bytes.
Failure Failed(const char* what, const std::filesystem::path& path, int err) {
    return Fail(std::string(what) + " " + path.string() + ": " + std::strerror(err));
}

// One write may take only part of the data: if 60 of 100 bytes go out, the loop continues with the
// other 40. On false, errno still holds the cause.
bool WriteAllTo(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A rename is durable only once the folder entry itself is on disk.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent, which means the working folder. Failure is ignored, as
    // the rename has already taken place.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

Result<void> EnsureParent(const std::filesystem::path& path) {
    auto parent = path.parent_path();
    if (parent.empty()) return {};
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) return Fail("Cannot create the folder " + parent.string() + ": " + ec.message());
    return {};
}

}  // namespace

// Until the rename, path keeps its old content, and each failure after the temporary file is made
// removes that file. The order matters: the data is flushed before the rename, so a crash cannot
// leave the new name on unwritten data.
Result<void> FileIO::WriteAtomic(const std::filesystem::path& path, std::string_view bytes) {
    if (path.empty() || !path.has_filename())
        return Fail("Cannot write a file without a name: " + path.string());
    if (auto made = EnsureParent(path); !made) return made;

    // mkstemp gives a name of our own in the same folder, so the rename stays on one file system and
    // two writers never share a temporary file.
    std::string tmpl = path.string() + ".tmp.XXXXXX";
    int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) return Failed("Cannot create a temporary file for", path, errno);
    // Taken only after mkostemp has filled in the X's within tmpl.
    std::filesystem::path temp = tmpl;

    // Closes the descriptor, so it serves only the steps before the close below.
    auto abandon = [&](const char* what, int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        return Failed(what, path, err);
    };
    // mkstemp makes it 0600; a replaced file keeps its mode, a new one gets the usual one.
    struct stat old {};
    // The mask drops the file-type bits: 0100640 becomes 0640.
    mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd, mode) != 0) return abandon("Cannot set the mode of", errno);
    if (!WriteAllTo(fd, bytes)) return abandon("Cannot write", errno);
    if (::fsync(fd) != 0) return abandon("Cannot flush", errno);
    // Some file systems report a write error only at close. The descriptor must not be closed
    // again, so the clean-up here only unlinks.
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return Failed("Cannot write", path, err);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return Failed("Cannot replace", path, err);
    }
    SyncFolder(path.parent_path());
    return {};
}

// Unlike WriteAtomic this changes the file in place, so a failure can leave part of the bytes
// behind.
Result<void> FileIO::Append(const std::filesystem::path& path, std::string_view bytes) {
    if (auto made = EnsureParent(path); !made) return made;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return Failed("Cannot open", path, errno);
    bool written = WriteAllTo(fd, bytes);
    int err = errno;
    // A close error counts only if the writing succeeded; otherwise the earlier cause is the one
    // reported.
    if (::close(fd) != 0 && written) {
        written = false;
        err = errno;
    }
    if (!written) return Failed("Cannot append to", path, err);
    return {};
}

Result<std::string> FileIO::ReadAll(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Failed("Cannot open", path, errno);
    std::string data;
    // Read until the end rather than trusting the size: files under /proc report none.
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // Only zero marks the end; a read shorter than the buffer does not.
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return Failed("Cannot read", path, err);
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

// A file that is already gone counts as deleted.
Result<void> FileIO::Delete(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Failed("Cannot delete", path, errno);
    return {};
}

// Folders give false, and so does a path that cannot be examined.
bool FileIO::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace engine
