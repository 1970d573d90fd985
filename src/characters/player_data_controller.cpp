/*
 * Loads and saves the player file. Saving joins the record's JSON, the separator and the dispatch
 * rank and hands them over for encryption; loading runs the same steps backwards, after making a
 * default file if there is none. A load always yields a usable player: each failure ends in the
 * fallback record, and a file that exists but does not read is kept aside first.
 */
#include "characters/player_data_controller.hpp"

#include "characters/character_data_controller.hpp"
#include "characters/record_texts.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/files.hpp"
#include "persistence/crypt.hpp"
#include "persistence/damaged_files.hpp"
#include "persistence/json_util.hpp"

namespace {

bool blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Built as the player, so item bonuses in the settings store still count even though the record
// itself is lost.
CharacterStatus fallbackPlayer() {
    CharacterData data;
    data.Name = PlayerDataController::FallbackName;
    data.Money = PlayerDataController::FallbackMoney;
    return CharacterStatus(std::move(data), true);
}

// One shared object serves both the immediate and the delayed texts; the reset hook below replaces
// it with a new one.
RecordTexts& playerTexts() {
    static RecordTexts texts;
    return texts;
}
const eng::OnReset resetTexts{[] { playerTexts() = RecordTexts(); }};

std::string plainText(const CharacterData& data, std::string_view dispatchRank) {
    std::string plain = playerTexts().Of(data);
    plain += PlayerDataController::JsonPunctuate[0];
    plain += dispatchRank;
    return plain;
}

} // namespace

std::string PlayerDataController::FilePath() {
    return std::string(directory) + filename;
}

std::string PlayerDataController::PlainText(const CharacterStatus& status, std::string_view dispatchRank) {
    return plainText(status.Mydata, dispatchRank);
}

// Saved at every change: the record is copied now and serialised once, at the frame's commit.
// The commit makes the folder, so no default file needs to be put in place first.
bool PlayerDataController::SavePlayerData(const CharacterStatus& status, std::string_view dispatchRank) {
    // The rank is copied into a string of its own because the caller's view may no longer be valid
    // when the lambda runs.
    return JsonUtil::WriteEncryptedLineLater(
        [data = status.Mydata, rank = std::string(dispatchRank)] { return plainText(data, rank); },
        FilePath());
}

std::string PlayerDataController::EncryptDefaultData() {
    CharacterData data;
    data.Money = DefaultMoney;
    data.Role = 1;
    return Crypt::Encrypt(PlainText(CharacterStatus(std::move(data), true), ""));
}

// An existing file is left untouched, whatever it holds. When a path does not resolve nothing is
// made, and GetPlayerData then falls back.
void PlayerDataController::CheckPlayerData() {
    const auto folder = eng::DataFolder::resolve(directory);
    const auto file = eng::DataFolder::resolve(FilePath());
    if (!folder || !file) return;
    if (!eng::files::exists(*folder)) eng::files::createDirectories(*folder);
    if (!eng::files::exists(*file)) eng::files::writeAtomic(*file, EncryptDefaultData() + "\n");
}

std::pair<CharacterStatus, std::string> PlayerDataController::GetPlayerData() {
    CheckPlayerData();
    const auto file = eng::DataFolder::resolve(FilePath());
    const auto text = file ? eng::files::readAll(*file, JsonUtil::MaxFileBytes) : std::nullopt;
    // The file was made above: anything that does not read is damage, kept aside for the player.
    const auto damaged = [](const char* why) {
        DamagedFiles::KeepAside(FilePath(), DamagedFiles::PlayerPart, why);
        return std::pair<CharacterStatus, std::string>{fallbackPlayer(), ""};
    };
    // Tells a missing file from an unreadable one: with no file there is nothing to keep aside, so
    // no damage is reported.
    if (!text && !(file && eng::files::exists(*file))) return {fallbackPlayer(), ""}; // it could not be made
    if (!text) return damaged("the file cannot be read");
    if (blank(*text)) return damaged("the file is empty");
    const std::string plain = Crypt::Decrypt(*text);
    if (plain.empty()) return damaged("the file does not decrypt");

    // The rank never holds the separator, so a name that does still parses.
    const std::string_view separator = JsonPunctuate[0];
    // Text without a separator is taken whole as the record, with an empty rank.
    const std::size_t at = plain.rfind(separator);
    const std::string json = at == std::string::npos ? plain : plain.substr(0, at);
    std::string rank = at == std::string::npos ? std::string() : plain.substr(at + separator.size());

    auto status = CharacterDataController::GetCharacters(json);
    if (!status) return damaged("the record does not read");
    // Normalising comes before SetLevel so that the levels are worked out from the record in its
    // final form.
    status->Mydata.Normalise(true);
    status->SetLevel(true);
    return {std::move(*status), std::move(rank)};
}

void PlayerDataController::DestroyMyData() {
    // Removes only the file. A PlayerManager still alive keeps its data and writes it again at its
    // next save.
    if (const auto file = eng::DataFolder::resolve(FilePath())) eng::files::remove(*file);
}
