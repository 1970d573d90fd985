/*
 * Runs a help visit as a chain of windows, each opened from the callback of the one before.
 * RequestEnterEvent plays the greeting and shows the first menu; ShowMenu turns a table row into
 * choices that open another menu or play a script and come back. The table is static and shared,
 * while buttonDict holds the menu on show. survivalFlg goes up on entry and down after the
 * farewell.
 */
#include "field/government_office_collision.hpp"

#include "characters/player_manager.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "field/building_visit.hpp"
#include "field/touch_game_panel.hpp"

#include <array>

namespace {
using PEOPLE = EventCharacterModalController::PEOPLE_NUM;
using M = GovernmentOfficeCollision::MENU_STATE;
using FOUNDING = EventTextFile::GOVERNMENTOFFICE_FOUNDING_STATE;
using STATUS = EventTextFile::GOVERNMENTOFFICE_STATUS_STATE;
using TIMEMONEY = EventTextFile::GOVERNMENTOFFICE_TIMEMONEY_STATE;
using DOWNBAR = EventTextFile::GOVERNMENTOFFICE_DOWNBAR_STATE;
using FACILITY = EventTextFile::FACILITYOBJECT_STATE;
using OFFICE = EventTextFile::GOVERNMENTOFFICE_STATE;
using Id = EventTextFile::TextFileId;

// One row for each MENU_STATE, in the order of the enum, because MenuData indexes by its value.
// The size comes from MenuStateNum, so a state added without a row still compiles and gives an
// empty menu whose back is Leave.
const std::array<GovernmentOfficeCollision::Menu, std::size_t(M::MenuStateNum)>& menus() {
    using Leave = GovernmentOfficeCollision::Leave;
    // Built on the first call and kept from then on, so the references MenuData returns stay
    // valid.
    static const std::array<GovernmentOfficeCollision::Menu, std::size_t(M::MenuStateNum)> table{{
        {{{GovernmentOfficeCollision::FoundingEntry, M::FoundingQuestion},
          {"ステータスについて", M::StatusQuestion},
          {"時間やお金について", M::TimeMoneyQuestion},
          {"メニューボタンについて", M::MenuButtonQuestion},
          {"フィールド上について", M::FacilityObjectQuestion}},
         Leave{}},
        {{{"起業の説明", Id{FOUNDING::GOVERNMENTOFFICE_FOUNDING_DESCRIPTION}},
          {"起業のメリット", Id{FOUNDING::GOVERNMENTOFFICE_FOUNDING_MERIT}},
          {"起業のデメリット", Id{FOUNDING::GOVERNMENTOFFICE_FOUNDING_DEMERIT}},
          {"起業する目安", Id{FOUNDING::GOVERNMENTOFFICE_FOUNDING_INDICATION}}},
         M::FirstQuestion},
        {{{"技術力・営業力・統率力", Id{STATUS::GOVERNMENTOFFICE_STATUS_MAIN}},
          {"魅力", Id{STATUS::GOVERNMENTOFFICE_STATUS_CHARISMA}},
          {"親密度", Id{STATUS::GOVERNMENTOFFICE_STATUS_FAVORITE}},
          {"麻雀力", Id{STATUS::GOVERNMENTOFFICE_STATUS_MAHJONGPOWER}},
          {"酒力", Id{STATUS::GOVERNMENTOFFICE_STATUS_LIQUOR}},
          {"疲労・心労", Id{STATUS::GOVERNMENTOFFICE_STATUS_VITAL}}},
         M::FirstQuestion},
        {{{"お金について", Id{TIMEMONEY::GOVERNMENTOFFICE_TIMEMONEY_MONEY}},
          {"時間について", Id{TIMEMONEY::GOVERNMENTOFFICE_TIMEMONEY_ROLETIME}},
          {"時間経過について", Id{TIMEMONEY::GOVERNMENTOFFICE_TIMEMONEY_TIMESPEED}}},
         M::FirstQuestion},
        {{{"アクションについて", M::ActionQuestion},
          {"起業・会社情報について", M::CompanyInfomationQuestion},
          {"社員について", Id{DOWNBAR::GOVERNMENTOFFICE_DOWNBAR_EMPLOYEE}},
          {"設定について", Id{DOWNBAR::GOVERNMENTOFFICE_DOWNBAR_SETTING}}},
         M::FirstQuestion},
        {{{"ステータス、電話帳、アイテム", Id{DOWNBAR::GOVERNMENTOFFICE_DOWNBAR_ACTION_ITEM_STATUS}},
          {"営業、退職、バイト", Id{DOWNBAR::GOVERNMENTOFFICE_DOWNBAR_ACTION_DISPATCH_PART}}},
         M::MenuButtonQuestion},
        {{{"起業・会社情報ボタンについて", Id{DOWNBAR::GOVERNMENTOFFICE_DOWNBAR_FOUNDING_COMPANY}},
          {"会社情報・組織図について", Id{DOWNBAR::GOVERNMENTOFFICE_DOWNBAR_COMPANY_INFOMATION}},
          {"社員募集について", Id{DOWNBAR::GOVERNMENTOFFICE_DOWNBAR_COMPANY_RICRUIT}}},
         M::MenuButtonQuestion},
        {{{"キャラクターについて", Id{FACILITY::FIELDCHARACTER}},
          {"居酒屋について", Id{FACILITY::BAR}},
          {"自宅について", M::FacilityObjectHouseQuestion},
          {"売店について", Id{FACILITY::SHOP}},
          {"麻雀荘について", Id{FACILITY::MAHJONG}},
          {"会社について", Id{FACILITY::COMPANY}}},
         M::FirstQuestion},
        {{{"アイテム使用について", Id{FACILITY::HOME_USEITEM}},
          {"勉強について", Id{FACILITY::HOME_STUDY}},
          {"休憩について", Id{FACILITY::HOME_BREAKTIME}}},
         M::FacilityObjectQuestion},
    }};
    return table;
}

// The log is static, shared state; it is emptied before a topic plays and after the player goes
// back or leaves.
void clearLog() {
    EventCharacterModalController::LogQueueData.clear();
}
} // namespace

GovernmentOfficeCollision::GovernmentOfficeCollision(eng::Action finish) : finishAction(std::move(finish)) {}

const GovernmentOfficeCollision::Menu& GovernmentOfficeCollision::MenuData(MENU_STATE menu) {
    return menus()[std::size_t(menu)];
}

// Copies the rows because the result depends on the player's Role at this moment. From Role 2 the
// founding row is dropped, so the first menu has four entries instead of five; its label occurs in
// no other menu.
std::vector<GovernmentOfficeCollision::Entry> GovernmentOfficeCollision::Entries(MENU_STATE menu) {
    std::vector<Entry> out;
    const bool founded = PlayerManager::GetInstance()->Mystatus.Mydata.Role >= 2;
    for (const Entry& e : MenuData(menu).entries)
        if (!(founded && std::string_view(e.label) == FoundingEntry)) out.push_back(e);
    return out;
}

void GovernmentOfficeCollision::RequestEnterEvent(eng::Object&) {
    // Checked first, so that a refused request changes no shared flag and opens no window.
    if (BuildingVisit::Busy()) return;
    if (TouchGamePanel::Instance) TouchGamePanel::Instance->ResetEvent();
    // Stays up through the menus and topics until the last callback of LeaveOffice.
    EventCharacterModalController::survivalFlg = true;
    EventModalController::Load(
        EventTextFile::GetTextPath(OFFICE::GOVERNMENTOFFICE), [this] { ShowMenu(M::FirstQuestion); },
        CharaName, PEOPLE::All);
}

void GovernmentOfficeCollision::ShowMenu(MENU_STATE menu) {
    buttonDict.clear();
    for (const Entry& e : Entries(menu)) {
        // The variant has only two types, so a target that is not a script must be a menu and
        // std::get cannot throw.
        if (const auto* script = std::get_if<Id>(&e.target))
            buttonDict.insert(e.label, [this, id = *script, menu] { PlayTopic(id, menu); });
        else
            buttonDict.insert(e.label, [this, next = std::get<MENU_STATE>(e.target)] { ShowMenu(next); });
    }
    // The way out follows `back` one level at a time: FacilityObjectHouseQuestion leads to
    // FacilityObjectQuestion, that to FirstQuestion, and there Leave ends the visit.
    const auto& back = MenuData(menu).back;
    if (const auto* up = std::get_if<MENU_STATE>(&back))
        buttonDict.insert(GotIt, [this, up = *up] {
            ShowMenu(up);
            clearLog();
        });
    else
        buttonDict.insert(GotIt, [this] {
            LeaveOffice();
            clearLog();
        });
    ChoiceModalController::Load(buttonDict, PEOPLE::All);
}

// The menu is carried along by value, so when the script ends the player is back at the menu the
// topic was chosen from.
void GovernmentOfficeCollision::PlayTopic(const EventTextFile::TextFileId& script, MENU_STATE menu) {
    clearLog();
    EventModalController::Load(
        EventTextFile::GetTextPath(script), [this, menu] { ShowMenu(menu); }, CharaName, PEOPLE::All);
}

// The flag falls only when the farewell ends, and before finishAction, which may start something
// new. finishAction can be empty, hence the test.
void GovernmentOfficeCollision::LeaveOffice() {
    EventModalController::Load(
        EventTextFile::GetTextPath(OFFICE::GOVERNMENTOFFICE_END),
        [this] {
            EventCharacterModalController::survivalFlg = false;
            if (finishAction) finishAction();
        },
        CharaName, PEOPLE::All);
}
