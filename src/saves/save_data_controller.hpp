#pragma once
// The slot panel of the settings screen: reads and rewrites the slot file, shows a chosen
// slot's summary, saves the game into it or loads it back; and the reset to a new game.
#include "engine/base/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "saves/save_data.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Button;
class Image;
class Object;
class Text;
} // namespace eng
class SaveTicket;
class SwitchSortView;

class SaveDataController : public eng::Component {
public:
    static constexpr const char* directory = "/data/savedata";
    static constexpr const char* filename = "/SaveData.json";
    // Where an unreadable slot file is copied before the panel writes a new one.
    static constexpr const char* damagedFilename = "/SaveData.damaged.json";
    static constexpr const char* enfinitItemType = "Persistence";
    static constexpr int NoSlot = 99;
    static constexpr int FirstAllowance = 10;
    static constexpr eng::Color ViewColor{0.628f, 1.0f, 0.58f, 1.0f};
    static constexpr eng::Color SortColor{0.759f, 1.0f, 0.985f, 1.0f};

    static constexpr const char* NoDataText = "データがありませんでした。";
    static constexpr const char* EmptySlotText = "データは入っていません。";
    static constexpr const char* SaveFailedText = "データを保存できませんでした。";
    static constexpr const char* LoadFailedText = "ロード失敗";

    SaveDataList list;
    int forcus = NoSlot;
    eng::Text* explain = nullptr;
    eng::Button* loadButton = nullptr;
    eng::Text* failedText = nullptr;
    eng::Text* saveRemaining = nullptr;
    SwitchSortView* switchSort = nullptr;
    eng::Button* ticketButton = nullptr;
    eng::Image* backgroundImage = nullptr;
    std::unique_ptr<SaveTicket> saveTicket;
    // The "fetching the advert" panel, handed to the ticket (may be none).
    eng::Handle<eng::Object> waitingPanel;
    bool saveorconf = false;

    SaveDataController();
    ~SaveDataController() override;

    void start() override;
    void onEnable() override;

    // "/data/savedata/SaveData.json".
    static std::string FilePath();
    // True when the folder holds the slot file; otherwise creates the folder and an empty file,
    // sets the allowance to 10 unless it has a value, and answers false.
    static bool CheckFile(std::string_view directoryPath);

    void Initialize();
    void DataLoad();
    void DataSave();
    void ForcusData(int i);
    static std::string GetLevelText(const SaveData& save, int i);
    // The summary text of a slot.
    static std::string Explain(const SaveData& save);
    void MyDataSave();
    void SaveDataLoad();
    static void SaveDataLimitChange(int num);
    void SwitchConfOrSave();
    // Resets the game from `saveData` and brings up the title behind the curtain.
    static void SaveDataReset(SaveData saveData);
    // The reset the settings screen and the result screen ask for: a new empty record without a
    // date, and the player file deleted, so that the next start asks for a name.
    static void StartOver();
    // The remaining-count text.
    static std::string RemainingText(int num);
    // The slot numbered `number` in the list, or nullptr.
    const SaveData* Find(int number) const;

    // Flashes `text` on failedText.
    void LoadFailed(std::string text);

private:
    eng::Routine FailedFlash();
    void ShowRemaining();
    eng::RoutineHandle flash_;
    bool ticketWired_ = false;
};
