/*
 * Loads and saves the character roster as one encrypted JSON text in the data folder. Loading
 * makes sure the file exists, reads it, decrypts it and parses it; a failure after the read is
 * reported as damage and yields an empty list. Both list-saving overloads end in one helper, which
 * hands the records to a deferred write. The record texts kept between saves are state shared by
 * those writes and are replaced on a reset.
 */
#include "characters/character_data_controller.hpp"

#include "characters/record_texts.hpp"
#include "engine/base/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/files.hpp"
#include "persistence/crypt.hpp"
#include "persistence/damaged_files.hpp"
#include "persistence/json_util.hpp"

#include <exception>
#include <utility>

namespace {

// Empty text is blank too, so the empty file made by CheckFolder reads as an empty roster, not as
// damage.
bool blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

RecordTexts& rosterTexts() {
    static RecordTexts texts;
    return texts;
}
const eng::OnReset resetTexts{[] { rosterTexts() = RecordTexts(); }};

// {"Mylist":records}, sealed as the whole file. Saved at every change of a member: the records
// are serialised once, at the frame's commit (which also makes the folder), and only those
// that changed since the last save.
bool writeMylist(std::vector<CharacterData> records) {
    // The lambda owns its records because it runs after this call, when the caller's list may have
    // changed or gone.
    return JsonUtil::WriteEncryptedLineLater(
        [records = std::move(records)] { return "{\"Mylist\":" + rosterTexts().List(records) + "}"; },
        CharacterDataController::FilePath());
}

} // namespace

std::string CharacterDataController::FilePath() {
    return std::string(directory) + filename;
}

void CharacterDataController::CheckFolder() {
    const auto folder = eng::DataFolder::resolve(directory);
    const auto file = eng::DataFolder::resolve(FilePath());
    if (!folder || !file) return;
    if (!eng::files::exists(*folder)) eng::files::createDirectories(*folder);
    // Written only when missing, so an existing roster is not emptied; the folder has to exist
    // first.
    if (!eng::files::exists(*file)) eng::files::writeAtomic(*file, "");
}

std::vector<CharacterStatus> CharacterDataController::GetCharacters() {
    CheckFolder();
    std::vector<CharacterStatus> result;
    const auto file = eng::DataFolder::resolve(FilePath());
    if (!file) return result;
    const auto text = eng::files::readAll(*file, JsonUtil::MaxFileBytes);
    // An empty file is an empty roster (the file starts so); anything else that does not read
    // is damage, kept aside for the player.
    const auto damaged = [](const std::string& why) {
        DamagedFiles::KeepAside(FilePath(), DamagedFiles::RosterPart, why);
        return std::vector<CharacterStatus>{};
    };
    // A missing file is told apart from an unreadable one here, so only a file that exists is
    // reported as damaged.
    if (!text && !eng::files::exists(*file)) return result; // it could not be made
    if (!text) return damaged("the file cannot be read");
    if (blank(*text)) return result;
    const std::string plain = Crypt::Decrypt(*text);
    if (plain.empty()) return damaged("the file does not decrypt");
    try {
        // Parsing and conversion may throw. The handler returns a new empty list, so records
        // already converted are dropped: the roster loads whole or not at all.
        const auto list = eng::Json::parse(plain).get<CharacterDataList>();
        result.reserve(list.Mylist.size());
        for (const auto& data : list.Mylist)
            result.emplace_back(data, false);
    } catch (const std::exception& e) {
        eng::Log::warning(std::string("キャラクターデータを読み込めませんでした。\n") + e.what());
        return damaged(e.what());
    }
    return result;
}

std::optional<CharacterStatus> CharacterDataController::GetCharacters(std::string_view json) {
    try {
        const auto j = eng::Json::parse(json);
        // Valid JSON of another kind, such as [1], ends here without a log entry; malformed text
        // throws and is logged below.
        if (!j.is_object()) return std::nullopt;
        return CharacterStatus(j.get<CharacterData>(), false);
    } catch (const std::exception& e) {
        eng::Log::warning(std::string("キャラクターデータを読み込めませんでした。\n") + e.what());
        return std::nullopt;
    }
}

bool CharacterDataController::SaveCharacteres(const std::vector<CharacterData>& list) {
    return writeMylist(list);
}

bool CharacterDataController::SaveCharacteres(const std::vector<CharacterStatus>& list) {
    // Only Mydata goes to the file; whatever else a status holds is not saved.
    std::vector<CharacterData> records;
    records.reserve(list.size());
    for (const auto& status : list)
        records.push_back(status.Mydata);
    return writeMylist(std::move(records));
}

void CharacterDataController::DestroyMyData(const ResultSceneController* resultScreen) {
    // The pointer is only tested for null, never used further.
    if (!resultScreen) return;
    if (const auto file = eng::DataFolder::resolve(FilePath())) eng::files::remove(*file);
}
