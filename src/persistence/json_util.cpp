/*
 * Carries text between memory and the encrypted files of the data folder, and parses JSON under a
 * depth limit. Reading resolves the game path, reads the file and decrypts it; writing goes
 * through WriteFile at once or through WriteEncryptedLineLater when the save step commits. For a
 * reader, no value means there is no file, while an empty text means a file that gave nothing
 * usable.
 */
#include "persistence/json_util.hpp"

#include "engine/io/files.hpp"

#include <filesystem>
#include <stdexcept>

namespace {

void warnMissing(std::string_view path) {
    eng::Log::warning("指定されたパスのJsonファイルがありませんでした。\n" + std::string(path));
}

// The line a line-written file holds: the sealed text and a line break; none when sealing failed.
std::optional<std::string> sealedLine(std::string_view plain) {
    std::string cipher = Crypt::Encrypt(plain);
    // Encrypt reports failure as an empty string; without this test the file would be replaced by
    // a lone line break.
    if (cipher.empty()) return std::nullopt;
    cipher += '\n';
    return cipher;
}

} // namespace

std::optional<std::string> JsonUtil::ReadDecrypted(std::string_view path) {
    try {
        const auto file = eng::DataFolder::resolve(path);
        if (!file || !eng::files::exists(*file)) {
            warnMissing(path);
            return std::nullopt;
        }
        // Read first: a file the save step still holds is not on the disk yet.
        if (const auto text = eng::files::readAll(*file, MaxFileBytes)) return Crypt::Decrypt(*text);
        // Reached only when readAll gave nothing. The size just selects the warning, and the
        // error_code form keeps a failing query from throwing.
        std::error_code ec;
        const auto size = std::filesystem::file_size(*file, ec);
        if (ec)
            eng::Log::warning("失敗：\n" + std::string(path) + ": " + ec.message());
        else if (size > MaxFileBytes)
            eng::Log::warning("失敗：\n" + std::string(path) + " is " + std::to_string(size) +
                              " bytes, more than a data file can be");
        else
            eng::Log::warning("失敗：\n" + std::string(path) + " could not be read");
        // Empty and not nullopt, because the file exists: DamagedFiles::Load then goes on to
        // JsonClassData, gets no record and keeps the file aside.
        return std::string();
    } catch (const std::exception& e) {
        eng::Log::warning(std::string("失敗：\n") + e.what());
    } catch (...) {
        eng::Log::warning("失敗：\nunknown error");
    }
    return std::string();
}

bool JsonUtil::WriteEncryptedLineLater(std::function<std::string()> plain, std::string_view path) {
    const auto file = eng::DataFolder::resolve(path);
    if (!file) {
        eng::Log::error("not a data file path: " + std::string(path));
        return false;
    }
    // The lambda owns the callable, which may run after this call has returned; a failed sealing
    // reaches the writer as nullopt.
    return eng::files::writeAtomicLater(*file, [plain = std::move(plain)] { return sealedLine(plain()); });
}

std::string JsonUtil::Dump(const eng::Json& j) {
    return eng::dumpText(j);
}

bool JsonUtil::WriteFile(std::string_view path, std::string_view content) {
    const auto file = eng::DataFolder::resolve(path);
    if (!file) {
        eng::Log::error("not a data file path: " + std::string(path));
        return false;
    }
    try {
        return eng::files::writeAtomic(*file, content);
    } catch (const std::exception& e) {
        eng::Log::error(std::string("could not write ") + std::string(path) + ": " + e.what());
    }
    return false;
}

eng::Json JsonUtil::Parse(std::string_view text) {
    // Nesting is counted on the raw text, before the parser builds any value from it. With
    // MaxDepth at 256, the bracket that opens level 257 throws.
    int depth = 0;
    ForEachBracket(text, [&depth](char c, std::size_t) {
        if (c == ']' || c == '}') {
            --depth;
        } else if (++depth > MaxDepth) {
            throw std::runtime_error("JSON nested deeper than " + std::to_string(MaxDepth));
        }
    });
    return eng::Json::parse(text);
}
