#pragma once
// The action menu: what the player can do from anywhere on the map (sales, items, a part-time
// job or quitting, the phone book, the status view, and the data editor where the diagnostics
// are switched on). Opened by the menu bar's Action button.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

#include <array>
#include <string>
#include <vector>

namespace eng {
class Object;
}
class CompanyDataPullDown;
class PulldownsButton;

class PulldownController : public eng::Component {
public:
    using ViewList = std::vector<eng::Handle<eng::Object>>;

    static PulldownController* Instance;

    // Not a settings ("prefs") value: the height of one entry; the menu is always
    // (entries x prefsize) high.
    static constexpr int prefsize = 100;
    static constexpr float HiddenY = -1900;
    static constexpr const char* PhonebookView = "Phonebook";
    static constexpr const char* StatusView = "StatusView";
    static constexpr const char* ItemListView = "ItemListView";
    static constexpr const char* DataEditorView = "DataEditor";
    static constexpr const char* DataEditorLabel = "データ操作";
    // Said once the job is quit, before the half-day goes on.
    static constexpr const char* QuitDoneText = "会社を退職した。\nこれからは自分の力で\n起業を目指そう！";
    static inline const std::array<std::string, 2> buttonName{"電話帳", "ステータス"};

    struct PartTimeJob {
        const char* label;
        int basePay;
        int physic;
    };
    static constexpr std::array<PartTimeJob, 3> PartTimeJobs{
        {{"忙しいバイト", 12000, 8}, {"普通のバイト", 8000, 6}, {"やさしいバイト", 5000, 4}}};
    static constexpr const char* PartTimeCancel = "やっぱりやめておく";

    eng::Object* content = nullptr;
    eng::Object* viewRect = nullptr;
    CompanyDataPullDown* companyPull = nullptr;
    std::vector<eng::Handle<PulldownsButton>> buttonList;
    // The views opened from the menu; shared with the menu bar, which hides them all.
    ViewList* myparent = nullptr;

    void awake() override;
    void onDestroy() override;

    // Rebuilds the entries; `list` none keeps the current `myparent`.
    void Initialize(ViewList* list);
    // Hides the menu when `looked`, otherwise shows it above (x, y), the Action button's place
    // in the bar (y upwards).
    void Look(bool looked, float x, float y);
    void DontLook(); // hides the action menu
    bool CheckLook() const;
    void CompanyPullDontLook(); // hides the company menu
    // The common end of a sale: behind a fade, close the event window and run the checks.
    void EndProcess();

    // The entry labels for the player's current state, top to bottom ("データ操作" last, only
    // while DiagnosticsSwitch says so).
    static std::vector<std::string> EntryLabels();
    // Pay of a part-time job for the player's Technique level.
    static int PartTimePay(int techniqueLevel, int basePay);
    // Opens a view once and afterwards only shows it again.
    static void OpenView(const std::string& name, ViewList* list);

    // The actions behind the entries.
    void RequestPartTime();
    void RequestRetirement();
    void RequestSales();

    // Menu position in the bar's coordinates (y upwards), as placed by Look/DontLook.
    float menuX() const { return menuX_; }
    float menuY() const { return menuY_; }

private:
    void SetActionAuto(ViewList* list);
    void StartPartTime(PartTimeJob job);
    void PlaceMenu(float x, float y);
    float menuX_ = 0;
    float menuY_ = HiddenY;
};
