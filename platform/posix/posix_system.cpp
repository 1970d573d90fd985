/*
 * Carries out the engine's file, folder, time and process queries with POSIX calls, environment
 * variables and /proc. File operations report failure through their return value, with the reason
 * in why where the call takes one. New files and log lines share writeAll, and the per-user
 * folders share xdgFolder. Since writeNewFile refuses a path that exists, replacing a file takes a
 * new file under another name and then a rename over the old one.
 */
#include "platform/posix/posix_system.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace eng {
namespace {

// Reads errno, so call it before anything else that could change it.
std::string lastError() {
    return std::strerror(errno);
}

bool writeAll(int fd, std::string_view content) {
    const char* p = content.data();
    std::size_t left = content.size();
    // write may take only part of the data, so pointer and count advance by what it accepted: 10
    // bytes taken as 4 and then 6 need two rounds. A call interrupted by a signal is repeated, and
    // empty content succeeds without any write.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A variable the XDG rules accept: set and absolute (relative values are to be ignored).
std::optional<fs::path> absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    fs::path p(value);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

// $VARIABLE/app, else ~/FALLBACK/app, else nothing.
fs::path xdgFolder(const char* variable, const char* fallback, std::string_view appFolder) {
    // appFolder has to be relative, because joining an absolute path would discard the base in
    // front of it.
    if (const auto xdg = absoluteFromEnvironment(variable)) return *xdg / appFolder;
    if (const auto home = absoluteFromEnvironment("HOME")) return *home / fallback / appFolder;
    return {};
}

// Owns the descriptor. Copying is deleted because two objects would close the same one.
class PosixLogFile : public LogFile {
public:
    explicit PosixLogFile(int fd) : fd_(fd) {}
    ~PosixLogFile() override { ::close(fd_); }
    PosixLogFile(const PosixLogFile&) = delete;
    PosixLogFile& operator=(const PosixLogFile&) = delete;

    // One write per line: the line is in the kernel's hands at once.
    bool writeLine(std::string_view line) override {
        std::string text(line);
        text += '\n';
        return writeAll(fd_, text);
    }

private:
    int fd_;
};

} // namespace

std::unique_ptr<LogFile> PosixSystem::createLogFile(const fs::path& file, std::string& why) {
    // Non-blocking, so a pipe at the path cannot hang the open; anything but a regular file is
    // refused before it is truncated.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        why = lastError();
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        ::close(fd);
        return nullptr;
    }
    // Emptied through the descriptor just checked, so the file tested and the file truncated are
    // the same one.
    if (::ftruncate(fd, 0) != 0) {
        why = lastError();
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<PosixLogFile>(fd);
}

bool PosixSystem::writeNewFile(const fs::path& file, std::string_view content, std::string& why) {
    // O_EXCL makes the open fail when the path exists, so earlier content is never overwritten.
    // Mode 0600 keeps the file private to its owner.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = lastError();
        return false;
    }
    // fsync waits until the data has been handed to the storage, so success means more than a copy
    // in the kernel's cache.
    const bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    // Taken before close, which may set errno itself. The partly written file stays on disk after
    // a failure.
    if (!ok) why = lastError();
    // A close error matters only if everything before it worked; otherwise why keeps the first
    // reason.
    if (::close(fd) != 0 && ok) {
        why = lastError();
        return false;
    }
    return ok;
}

bool PosixSystem::rename(const fs::path& from, const fs::path& to, std::string& why) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    why = lastError();
    return false;
}

std::optional<std::string> PosixSystem::readFile(const fs::path& file, std::size_t maxBytes) {
    // Non-blocking, so a pipe at the path cannot hang the open; it is then refused as no file.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || std::size_t(st.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    // Read up to one byte past the cap, so a file that grew since fstat is still refused.
    std::string data(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        // A full buffer means the file outgrew the size fstat gave. With a cap of 100 and a size
        // of 40, the buffer starts at 41 bytes, grows to 82 and then to 101; once 101 are filled,
        // the file is over the cap and reading stops.
        if (got == data.size()) {
            if (data.size() > maxBytes) break;
            data.resize(std::min(maxBytes + 1, data.size() * 2));
        }
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes) return std::nullopt;
    data.resize(got);
    return data;
}

bool PosixSystem::removeFile(const fs::path& file) {
    if (::unlink(file.c_str()) == 0) return true;
    // A file that is already gone counts as removed.
    return errno == ENOENT;
}

PathKind PosixSystem::kind(const fs::path& path) {
    struct stat st {};
    // stat follows symbolic links, so a dangling link is Missing, as is a path that cannot be
    // examined.
    if (::stat(path.c_str(), &st) != 0) return PathKind::Missing;
    if (S_ISREG(st.st_mode)) return PathKind::File;
    if (S_ISDIR(st.st_mode)) return PathKind::Folder;
    return PathKind::Other;
}

std::vector<fs::path> PosixSystem::listFiles(const fs::path& folder, bool recursive) {
    std::vector<fs::path> out;
    std::error_code ec;
    const auto keep = [&](const fs::directory_entry& entry) {
        // Folders and special files are left out; a link to a regular file is kept.
        if (entry.is_regular_file(ec)) out.push_back(entry.path());
    };
    if (recursive) {
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
        // An error ends the walk without a report, and the caller gets what was found so far. The
        // order is whatever the file system yields, so sort if it matters.
        for (; !ec && it != end; it.increment(ec))
            keep(*it);
    } else {
        fs::directory_iterator it(folder, ec), end;
        for (; !ec && it != end; it.increment(ec))
            keep(*it);
    }
    return out;
}

bool PosixSystem::createFolders(const fs::path& folder) {
    // An empty path, such as the parent of a bare file name, needs no folder.
    if (folder.empty()) return true;
    std::error_code ec;
    fs::create_directories(folder, ec);
    return !ec && fs::is_directory(folder, ec);
}

fs::path PosixSystem::defaultDataFolder(std::string_view appFolder) {
    // Without a usable variable or home, the data goes beside the working directory: "game"
    // becomes "game-data" there.
    if (fs::path data = xdgFolder("XDG_DATA_HOME", ".local/share", appFolder); !data.empty()) return data;
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    return here / (std::string(appFolder) + "-data");
}

fs::path PosixSystem::stateFolder(std::string_view appFolder) {
    return xdgFolder("XDG_STATE_HOME", ".local/state", appFolder);
}

fs::path PosixSystem::cacheFolder(std::string_view appFolder) {
    return xdgFolder("XDG_CACHE_HOME", ".cache", appFolder);
}

fs::path PosixSystem::downloadFolder() {
    if (const auto dir = absoluteFromEnvironment("XDG_DOWNLOAD_DIR")) return *dir;
    // The desktop's own choice, as xdg-user-dirs keeps it: XDG_DOWNLOAD_DIR="$HOME/…".
    const auto home = absoluteFromEnvironment("HOME");
    const auto config = absoluteFromEnvironment("XDG_CONFIG_HOME");
    if (!home && !config) return {};
    // A missing file leaves the stream failed, so the loop never runs and the result is empty.
    std::ifstream in(config ? *config / "user-dirs.dirs" : *home / ".config/user-dirs.dirs");
    const std::string key = "XDG_DOWNLOAD_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        // The length test rejects a line that is only the key, whose opening quote would otherwise
        // pass as the closing one.
        if (!line.starts_with(key) || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.starts_with("$HOME")) {
            if (!home) return {};
            // Drops the five characters of $HOME: with a home of /home/u, "$HOME/Downloads"
            // becomes /home/u/Downloads.
            value = home->string() + value.substr(5);
        }
        return value.starts_with('/') ? fs::path(value) : fs::path();
    }
    return {};
}

fs::path PosixSystem::programFolder() {
    std::error_code ec;
    // On Linux this link names the running executable, so the result does not depend on the
    // working directory.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

LocalDateTime PosixSystem::localTime() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0, so 125 and 0 become 2025 and 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

ProcessUsage PosixSystem::processUsage() {
    ProcessUsage u;
    rusage r{};
    if (getrusage(RUSAGE_SELF, &r) == 0) {
        u.cpuSeconds = double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
                       double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
        u.peakKiB = r.ru_maxrss; // kilobytes on Linux
    }
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The second field of statm is the resident size in pages; with 4096-byte pages, 2500 pages
    // give 10000 KiB.
    if (statm >> pages >> resident) u.residentKiB = resident * (sysconf(_SC_PAGESIZE) / 1024);
    // The kernel updates the peak lazily; it is never below what is resident now.
    if (u.residentKiB > u.peakKiB) u.peakKiB = u.residentKiB;
    return u;
}

std::unique_ptr<System> makePosixSystem() {
    return std::make_unique<PosixSystem>();
}

} // namespace eng
