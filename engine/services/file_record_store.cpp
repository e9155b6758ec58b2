// file_record_store.cpp - records as files, written atomically.
// Depends on: POSIX open/fstat/read/fsync (the standard streams cannot refuse a FIFO before
// blocking in it, nor make a write durable).
#include "engine/services/file_record_store.h"

#include "engine/core/log.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ll {

namespace fs = std::filesystem;

bool isValidRecordName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

namespace {

// The file's bytes if it is a regular file of at most kMaxRecordBytes; otherwise nullopt and
// `why` says what it is. Opened without blocking, so a FIFO at the path is refused, not waited on.
std::optional<std::string> readSmallFile(const fs::path& path, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ENOENT ? "" : std::strerror(errno);
        return std::nullopt;
    }
    std::optional<std::string> text;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "not a regular file";
    } else {
        // One byte past the limit tells a file over it from one exactly at it, whatever its
        // size said when it was opened.
        std::string bytes(kMaxRecordBytes + 1, '\0');
        size_t got = 0;
        for (ssize_t n; got < bytes.size() && (n = ::read(fd, bytes.data() + got, bytes.size() - got)) != 0;) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            got += size_t(n);
        }
        bytes.resize(got);
        if (got > kMaxRecordBytes) why = "over the limit of " + std::to_string(kMaxRecordBytes) + " bytes";
        else text = std::move(bytes);
    }
    ::close(fd);
    return text;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

Record FileRecordStore::read(std::string_view name) {
    if (!isValidRecordName(name)) {
        logLine("records: refused the record name '" + std::string(name) + "'");
        return {};
    }
    fs::path path = fs::path(m_dir) / (std::string(name) + ".json");
    std::string why;
    std::optional<std::string> text = readSmallFile(path, why);
    if (!text) {
        if (!why.empty()) logLine("records: " + path.string() + " cannot be read (" + why + "); reading it as empty");
        return {};
    }
    bool ok = false;
    Record r = decodeRecord(*text, ok);
    if (!ok) logLine("records: " + path.string() + " is corrupt; reading it as empty");
    return r;
}

bool FileRecordStore::write(std::string_view name, const Record& entries) {
    if (!isValidRecordName(name)) {
        logLine("records: refused the record name '" + std::string(name) + "'");
        return false;
    }
    std::error_code ec;
    fs::create_directories(m_dir, ec);
    fs::path path = fs::path(m_dir) / (std::string(name) + ".json");
    fs::path temp = fs::path(m_dir) / (std::string(name) + ".json.tmp");
    std::string text = encodeRecord(entries);
    fs::remove(temp, ec);  // whatever a crash left there, even a FIFO, is not written into
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        logLine("records: cannot write " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    // On the disk before the rename: otherwise a power cut can leave the new name on an empty
    // file.
    bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written) {
        logLine("records: writing " + temp.string() + " failed");
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        logLine("records: cannot replace " + path.string() + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    // The rename itself is made durable by syncing the folder that holds it.
    if (const int dirFd = ::open(m_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace ll
