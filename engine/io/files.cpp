#include "engine/io/files.hpp"

#include "engine/base/log.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace eng {
namespace {
fs::path& rootPath() {
    static fs::path root = DataFolder::defaultRoot();
    return root;
}

constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempDigits = 12;

bool isTemporary(const std::string& name) {
    const auto at = name.rfind(kTempMark);
    if (at == std::string::npos || name.size() != at + kTempMark.size() + kTempDigits) return false;
    return name.find_first_not_of("0123456789abcdef", at + kTempMark.size()) == std::string::npos;
}

std::string tempSuffix() {
    static std::mt19937_64 gen{std::random_device{}()};
    static const char* digits = "0123456789abcdef";
    std::string s = ".tmp-";
    for (int i = 0; i < 12; ++i)
        s += digits[gen() % 16];
    return s;
}

bool writeAll(int fd, std::string_view content) {
    const char* p = content.data();
    std::size_t left = content.size();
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
} // namespace

fs::path DataFolder::defaultRoot() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "kigyo";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/kigyo";
    return fs::current_path() / "kigyo-data";
}

void DataFolder::setRoot(const fs::path& root) {
    rootPath() = root;
    files::sweepTemporaries(root);
}
const fs::path& DataFolder::root() {
    return rootPath();
}

std::optional<fs::path> DataFolder::resolve(std::string_view gamePath) {
    fs::path rel = fs::path(gamePath).relative_path();
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return rootPath() / rel;
}

namespace files {

bool createDirectories(const fs::path& folder) {
    if (folder.empty()) return true;
    std::error_code ec;
    fs::create_directories(folder, ec);
    return !ec && fs::is_directory(folder, ec);
}

bool writeAtomic(const fs::path& path, std::string_view content) {
    const fs::path folder = path.parent_path();
    if (!createDirectories(folder)) {
        Log::error("could not create folder " + folder.string());
        return false;
    }
    const fs::path temp = folder / (path.filename().string() + tempSuffix());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::error("could not write " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    const bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        Log::error("could not write " + path.string() + ": " + std::strerror(ok ? errno : saved));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> readAll(const fs::path& path, std::size_t maxBytes) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    const auto size = fs::file_size(path, ec);
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data(static_cast<std::size_t>(size), '\0');
    in.read(data.data(), static_cast<std::streamsize>(size));
    data.resize(static_cast<std::size_t>(in.gcount()));
    return data;
}

int sweepTemporaries(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && isTemporary(it->path().filename().string()) &&
            fs::remove(it->path(), ec))
            ++removed;
    }
    return removed;
}

bool exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool remove(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return !fs::exists(path, ec);
}

} // namespace files
} // namespace eng
