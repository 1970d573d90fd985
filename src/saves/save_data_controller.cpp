/*
 * Keeps the slot list in memory in step with an encrypted JSON file and acts on the slot number
 * held in forcus. Showing the panel reads the file and writes it back; after that ForcusData picks
 * a slot, and MyDataSave or SaveDataLoad works on that choice through SaveDataTransfer. Saving
 * changes the list first, then the allowance, then the file. Loading and resetting rewrite the
 * game's data before the fade starts, so that the screen that follows finds it in place.
 */
#include "saves/save_data_controller.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "characters/player_data_controller.hpp"
#include "characters/player_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/image.hpp"
#include "engine/ui/widgets/text.hpp"
#include "frame/fade_contorller.hpp"
#include "frame/prefs_utility.hpp"
#include "persistence/directory_util.hpp"
#include "persistence/json_util.hpp"
#include "saves/save_data_transfer.hpp"
#include "saves/save_ticket.hpp"
#include "start/title_controller.hpp"
#include "ui/switch_sort_view.hpp"

#include <algorithm>

namespace {
// Empty text counts as blank, since all_of is true over an empty range; that is the form CheckFile
// gives a new file.
bool blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\r'; });
}
} // namespace

SaveDataController::SaveDataController() = default;
SaveDataController::~SaveDataController() = default;

void SaveDataController::start() {
    Initialize();
}

void SaveDataController::onEnable() {
    if (backgroundImage) backgroundImage->setColor(ViewColor);
    Initialize();
    if (switchSort) switchSort->ShowView();
    saveorconf = false;
}

std::string SaveDataController::FilePath() {
    return std::string(directory) + filename;
}

bool SaveDataController::CheckFile(std::string_view directoryPath) {
    const std::string dir(directoryPath);
    const auto folder = eng::DataFolder::resolve(dir);
    if (folder && eng::files::exists(*folder)) {
        if (const auto file = eng::DataFolder::resolve(dir + filename); file && eng::files::exists(*file))
            return true;
    } else {
        DirectoryUtil::CreateDirectory(dir);
    }
    JsonUtil::WriteFile(dir + filename, "");
    // Writes back the stored value, even 0, and 10 just where the key is absent, so losing the
    // slot file does not refill the allowance.
    eng::Prefs::setInt(PrefsKey::SaveDataNum, eng::Prefs::getInt(PrefsKey::SaveDataNum, FirstAllowance));
    return false;
}

// The read has to come first, because DataSave writes whatever list holds. Both start and onEnable
// come through here, so ticketWired_ keeps the ticket button from gaining a second listener.
void SaveDataController::Initialize() {
    DataLoad();
    DataSave();
    if (ticketButton && !ticketWired_) {
        ticketWired_ = true;
        ticketButton->onClick.addListener([this] {
            if (!saveTicket) {
                saveTicket = std::make_unique<SaveTicket>(saveRemaining);
                saveTicket->waitingPanel = waitingPanel;
            }
            saveTicket->GetSaveTicket();
        });
    }
}

// Leaves list as it was when the file is absent or unreadable, empties it for a blank file and
// replaces it after a good read.
void SaveDataController::DataLoad() {
    if (!CheckFile(directory)) {
        LoadFailed(NoDataText);
        return;
    }
    const auto file = eng::DataFolder::resolve(FilePath());
    const auto raw = file ? eng::files::readAll(*file, JsonUtil::MaxFileBytes) : std::nullopt;
    ShowRemaining();
    if (raw && blank(*raw)) {
        list = SaveDataList{};
        return;
    }
    std::optional<SaveDataList> read;
    if (raw) read = JsonUtil::JsonClassData<SaveDataList>(Crypt::Decrypt(*raw));
    if (!read) {
        eng::Log::warning("読み込みエラー\n" + FilePath() + " could not be read");
        // Kept aside rather than overwritten by the next write, so that no slot is lost for good.
        if (raw) JsonUtil::WriteFile(std::string(directory) + damagedFilename, *raw);
        return;
    }
    list = std::move(*read);
}

void SaveDataController::DataSave() {
    CheckFile(directory);
    // A fresh record takes over the slots alone, so CanSaveNum goes out with its default.
    SaveDataList out;
    out.saveDatas = list.saveDatas;
    if (!JsonUtil::CreateJsonFileEncrypt(out, FilePath()))
        eng::Log::error("the slot file could not be written");
    ShowRemaining();
}

void SaveDataController::ShowRemaining() {
    if (saveRemaining) saveRemaining->setText(RemainingText(eng::Prefs::getInt(PrefsKey::SaveDataNum, 0)));
}

std::string SaveDataController::RemainingText(int num) {
    return "残りセーブ回数" + std::to_string(num) + "回";
}

const SaveData* SaveDataController::Find(int number) const {
    for (const SaveData& s : list.saveDatas)
        if (s.Number == number) return &s;
    return nullptr;
}

void SaveDataController::ForcusData(int i) {
    forcus = i;
    // Enabled first and disabled again below if the number has no slot, so that an earlier empty
    // choice does not leave the button dead.
    if (loadButton) loadButton->setInteractable(true);
    const SaveData* slot = Find(forcus);
    if (!slot || forcus > 3) {
        if (explain) explain->setText(EmptySlotText);
        LoadFailed(NoDataText);
        if (loadButton) loadButton->setInteractable(false);
        return;
    }
    if (explain) explain->setText(Explain(*slot));
}

std::string SaveDataController::Explain(const SaveData& save) {
    const CharacterData& me = save.PlayerData.Mydata;
    const auto staff = std::count_if(save.CharactersData.begin(), save.CharactersData.end(),
                                     [](const CharacterData& c) { return c.Role != 0; });
    return "名前 : " + me.Name + "\n" + "技術 : " + GetLevelText(save, 0) + "\n" +
           "魅力 : " + GetLevelText(save, 1) + "\n" + "営業 : " + GetLevelText(save, 2) +
           "\n統率 : " + GetLevelText(save, 3) + "\n" + "社員合計 : " + std::to_string(staff) + "人" + "\n" +
           "所持金 : " + std::to_string(me.Money) + "円" + "\n" + DayCanvasManager::GetDataDay(save.Day);
}

// The stored level contains 2 points per use of the permanent item, which are taken off for
// display. Level 9 with one use prints 7 and a yellow +2; level 17 with one use equals 2 * 1 + 15
// and prints a red 15 and the +2. An index past the end of either list counts as 0.
std::string SaveDataController::GetLevelText(const SaveData& save, int i) {
    const auto index = static_cast<std::size_t>(i);
    const int level = index < save.PlayerData.Level.size() ? save.PlayerData.Level[index] : 0;
    const int used = index < save.EternalItemUsed.size() ? save.EternalItemUsed[index].ItemPref : 0;
    std::string text =
        level == 2 * used + 15 ? "<color=#FF0000>15</color>" : std::to_string(level - 2 * used);
    if (used != 0) text += "<color=#FFFF00>+2</color>";
    return text;
}

void SaveDataController::MyDataSave() {
    // NoSlot is 99, so this also refuses a save made before a slot was chosen.
    if (forcus >= 3) {
        LoadFailed(SaveFailedText);
        return;
    }
    SaveData slot = SaveDataTransfer::Capture(forcus);
    // A slot saved before is replaced in place, which keeps the order of first saves and stops a
    // number from occurring twice.
    auto same = std::find_if(list.saveDatas.begin(), list.saveDatas.end(),
                             [this](const SaveData& s) { return s.Number == forcus; });
    if (same != list.saveDatas.end())
        *same = std::move(slot);
    else
        list.saveDatas.push_back(std::move(slot));
    // Taken off before DataSave, whose last step shows the count: from 4, the label then reads 3.
    SaveDataLimitChange(-1);
    DataSave();
}

void SaveDataController::SaveDataLoad() {
    const SaveData* slot = Find(forcus);
    if (!slot) {
        LoadFailed(LoadFailedText);
        return;
    }
    SaveDataTransfer::Restore(*slot);
    FadeContorller::Load(
        [] {
            if (TitleController::LoadGame) TitleController::LoadGame();
        },
        FadeContorller::Normal);
}

void SaveDataController::SaveDataLimitChange(int num) {
    eng::Prefs::setInt(PrefsKey::SaveDataNum, eng::Prefs::getInt(PrefsKey::SaveDataNum, 0) + num);
}

void SaveDataController::SwitchConfOrSave() {
    const bool was = saveorconf;
    saveorconf = !saveorconf;
    // The branch goes by the mode being left: true returns to the view that onEnable also sets up.
    if (was) {
        if (switchSort) switchSort->ShowView();
        if (backgroundImage) backgroundImage->setColor(ViewColor);
    } else {
        if (switchSort) switchSort->ShowSort();
        if (backgroundImage) backgroundImage->setColor(SortColor);
    }
}

void SaveDataController::SaveDataReset(SaveData saveData) {
    SaveDataTransfer::Reset(std::move(saveData));
    FadeContorller::Load([] { TitleController::Load(); }, FadeContorller::Normal);
}

void SaveDataController::StartOver() {
    SaveData fresh;
    fresh.Day.reset();
    SaveDataReset(std::move(fresh));
    // Has to follow the reset: Reset saves the player on its way, which would bring back a player
    // file deleted earlier.
    PlayerDataController::DestroyMyData();
    PlayerManager::InitInstance();
}

void SaveDataController::LoadFailed(std::string text) {
    if (!failedText) return;
    // One flash at a time: an older one still running would go on lowering the alpha under the new
    // message.
    if (flash_) cancelRoutine(flash_);
    flash_ = startRoutine(FailedFlash(), "SaveData.LoadFailed");
    failedText->setText(std::move(text));
}

// Full opacity for about half a second of real time, then a fall of 2 per second of frame time,
// which takes about another half second. It uses failedText unchecked, so it is started from
// LoadFailed after the null test there.
eng::Routine SaveDataController::FailedFlash() {
    eng::Color c = failedText->color();
    c.a = 1;
    failedText->setColor(c);
    co_await eng::nextFrame();
    co_await eng::realSeconds(0.5f);
    while (c.a > 0.001f) {
        c.a -= 2 * eng::Engine::current().deltaTime();
        failedText->setColor(c);
        co_await eng::nextFrame();
    }
    // The last step can overshoot: at 0.015 s a frame, 0.01 becomes -0.02. Setting 0 ends on a
    // valid, fully clear colour.
    c.a = 0;
    failedText->setColor(c);
}
