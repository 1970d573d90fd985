/*
 * Runs a recruitment from the request to the payment as a chain of dialogs, where each step starts
 * from the callback of the one before. RequestRecruit checks the conditions and offers the choice,
 * RecruitStart moves the time on behind a fade, and RicruitCheck decides who comes. Newcomers are
 * then introduced one at a time before Finish saves and charges. ricruitNumber and characterPay
 * carry the state between steps, and the callbacks capture this, so the object must outlive the
 * chain.
 */
#include "company_screens/employee_ricruit.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "dialogue/event_text_file.hpp"
#include "engine/base/log.hpp"
#include "engine/base/random.hpp"
#include "engine/io/assets.hpp"
#include "events/confirm_event_manager.hpp"
#include "frame/fade_contorller.hpp"
#include "frame/frame_hooks.hpp"
#include "frame/prefs_utility.hpp"
#include "persistence/money_utility.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
using PEOPLE = EventCharacterModalController::PEOPLE_NUM;
using RECRUIT = EventTextFile::RECRUIT_STATE;

std::string path(RECRUIT script) {
    return EventTextFile::GetTextPath(script);
}
} // namespace

// The preference holds how many recruitments have been done, while ricruitNumber holds how many of
// the counted ones are left. A missing key gives the full number, and the clamp keeps a stray
// saved value within range.
EmployeeRicruit::EmployeeRicruit()
    : ricruitNumber(DefaultRicruitPeopleNum -
                    std::clamp(PrefsUtility::GetInt(RicruitKey, 0), 0, DefaultRicruitPeopleNum)) {}

// The tests run from the time of day to the fee and then to the fee plus an equal sum for pay. The
// limits themselves are refused: with exactly twice RicruitMoney the pay texts come back, and one
// more passes. CanRicruit tells the cases apart by the number of texts.
std::optional<std::vector<std::string>> EmployeeRicruit::Refusal(int timeOfDay, int money) {
    if (timeOfDay != 0) return std::vector<std::string>{TimeOverText};
    if (money <= RicruitMoney) return std::vector<std::string>{NoFeeText};
    if (money <= RicruitMoney * 2)
        return std::vector<std::string>{NoPayText, "給料分の金額として\n" +
                                                       MoneyUtility::SplitMoney(RicruitMoney * 2) +
                                                       "円必要なようだ"};
    return std::nullopt;
}

// A positive number is used as it is. Otherwise charisma shifts a random draw: level 5 gives x =
// 0.2, and the draw from 0.2 to 0.2 + RandomRange is rounded down, so anything below 1 brings
// nobody.
int EmployeeRicruit::RollCount(int number, int charismaLevel) {
    if (number > 0) return number;
    const float x = 0.05f + 0.03f * float(charismaLevel);
    return int(std::floor(eng::Random::range(x, x + RandomRange)));
}

std::vector<CharacterStatus> EmployeeRicruit::FirstIntake() {
    std::vector<CharacterStatus> out;
    for (const char* name : FirstRicruitCharacterPath) {
        const std::string asset = std::string("Data/") + name;
        CharacterData data;
        // The try block covers one asset at a time, so a file that fails to parse is logged and
        // the others are still read.
        try {
            if (const auto text = eng::Assets::loadText(asset))
                data = eng::Json::parse(*text).get<CharacterData>();
            else
                eng::Log::error("社員募集のデータがありません: " + asset);
        } catch (const std::exception& e) {
            eng::Log::error("社員募集のデータ読み込みエラー: " + asset + ": " + e.what());
        }
        // A damaged asset still brings someone, so that the call's count and fee stay right.
        if (data.Name.empty()) data.Name = CharacterManager::GetInstance()->RandomName();
        // Whatever role the asset gives, a newcomer starts with role 0.
        data.Role = 0;
        out.emplace_back(std::move(data));
    }
    return out;
}

void EmployeeRicruit::RequestRecruit() {
    // CanRicruit shows the refusal itself, so nothing more is needed here.
    if (!CanRicruit()) return;
    EventModalController::Load(
        path(RECRUIT::RECRUIT_TRY),
        [this] {
            ChoiceModalController::ChoiceTable table;
            table.insert(Recruit, [this] { RecruitStart(); });
            table.insert(LeaveIt, [] { EventCharacterModalController::Unload(true); });
            ChoiceModalController::Load(std::move(table), PEOPLE::User);
        },
        {}, PEOPLE::User);
}

bool EmployeeRicruit::CanRicruit() {
    // Without a calendar the time counts as 0, which leaves money as the only ground for refusal.
    const int time =
        DayCanvasManager::Instance ? DayCanvasManager::Instance->NowTime()[DayData::Time].Num : 0;
    const auto refusal = Refusal(time, PlayerManager::GetInstance()->Mystatus.Mydata.Money);
    if (!refusal) return true;
    if (refusal->size() == 1) {
        DialogBoxController::Load(refusal->front());
    } else {
        // The second text is copied into the callback because refusal is a local that is gone by
        // the time the first dialog closes.
        const std::string second = refusal->back();
        DialogBoxController::Load(refusal->front(), [second] {
            DialogBoxController::Load(second, [] { FrameHooks::CallResetFieldTouch(); });
        });
    }
    return false;
}

void EmployeeRicruit::RecruitStart() {
    // The flag is set before the script loads, and again before the success and failure scripts.
    // Finish clears it just ahead of the closing Unload.
    EventCharacterModalController::survivalFlg = true;
    EventModalController::Load(
        path(RECRUIT::RECRUIT_START),
        [this] {
            FadeContorller::Load(
                [this] {
                    EventCharacterModalController::Unload(true);
                    if (DayCanvasManager* calendar = DayCanvasManager::Instance) {
                        // Time advances before the calendar text is redrawn, so the display shows
                        // the new time, and both happen before the result is worked out.
                        calendar->NextTime({});
                        calendar->DrawText();
                    }
                    RicruitCheck();
                },
                FadeContorller::Normal);
        },
        {}, PEOPLE::User);
}

void EmployeeRicruit::RicruitCheck() {
    // The total builds up over one recruitment and must start from zero, or the last one's pay
    // would be charged again.
    characterPay = 0;
    // A full count means no recruitment has been completed yet, so the fixed first group comes.
    // After that the number left is also the number of newcomers, and once it reaches 0 RollCount
    // lets charisma decide.
    if (ricruitNumber == DefaultRicruitPeopleNum) {
        FirstRecruit();
        return;
    }
    const CharacterStatus& me = PlayerManager::GetInstance()->Mystatus;
    NormalRicruit(RollCount(ricruitNumber, me.LevelOf(AbilityNumber::Charisma)));
}

void EmployeeRicruit::FirstRecruit() {
    SuccessRicruit(FirstIntake());
}

void EmployeeRicruit::NormalRicruit(int count) {
    eng::Log::info("社員募集の人数: " + std::to_string(count));
    if (count <= 0) {
        FailedRicruit();
        return;
    }
    SuccessRicruit(Candidates(count));
}

std::vector<CharacterStatus> EmployeeRicruit::Candidates(int count) {
    CharacterManager* roster = CharacterManager::GetInstance();
    // New characters are taken from the end of the roster, so its old size marks where they begin
    // and what to cut it back to.
    const std::size_t before = roster->CharacterStatuses.size();
    // All are made before any is set apart, so the duplicate rule sees the earlier candidates
    // too (and may rename them) and no two newcomers share a name.
    for (int i = 0; i < count; ++i)
        roster->CreateNewCharacter();
    std::vector<CharacterStatus> list(roster->CharacterStatuses.begin() + std::ptrdiff_t(before),
                                      roster->CharacterStatuses.end());
    // Set apart until each one's own speech; it rejoins the roster then.
    roster->CharacterStatuses.resize(before);
    return list;
}

void EmployeeRicruit::SuccessRicruit(std::vector<CharacterStatus> list) {
    EventCharacterModalController::survivalFlg = true;
    // The count is read before the list moves into the callback; within a single call the order of
    // evaluating the arguments would not be fixed.
    const std::string count = std::to_string(list.size());
    EventModalController::Load(
        path(RECRUIT::RECRUIT_SUCCESS), [this, list = std::move(list)] { CharacterSpeachRicruit(list); },
        count, PEOPLE::All);
}

// Handles the first of the list and then calls itself with the rest: three newcomers give rounds
// with 3, 2 and 1 entries, and the empty fourth goes to Finish. Each callback holds its own copy
// of the list, since it runs after this method has returned.
void EmployeeRicruit::CharacterSpeachRicruit(std::vector<CharacterStatus> list) {
    if (list.empty()) {
        Finish();
        return;
    }
    CharacterManager* roster = CharacterManager::GetInstance();
    const CharacterStatus first = list.front();
    // The newcomer enters the roster before the speech loads, ahead of AddCharacterToCompany,
    // which is given only a name.
    roster->CharacterStatuses.push_back(first);
    const std::string name = first.Mydata.Name;
    EventModalController::Load(
        path(RECRUIT::RECRUIT_CHARASPEACH),
        [this, list, name] {
            DialogBoxController::Load(name + "が\n社員になりました！", [this, list, name] {
                const int pay = list.front().GetCharacterPay();
                // Each pay is only added up here; the wallet is charged once, in Finish.
                characterPay += pay;
                DialogBoxController::Load(MoneyUtility::SplitMoney(pay) +
                                              "円の給料を\n別途確保しておくことにした!",
                                          [this, list, name] {
                                              CharacterManager::GetInstance()->AddCharacterToCompany(name);
                                              std::vector<CharacterStatus> rest(list.begin() + 1, list.end());
                                              CharacterSpeachRicruit(std::move(rest));
                                          });
            });
        },
        name, PEOPLE::All);
}

// Nobody joined, so characterPay is still 0 and Finish charges the fee alone.
void EmployeeRicruit::FailedRicruit() {
    EventCharacterModalController::survivalFlg = true;
    EventModalController::Load(
        path(RECRUIT::RECRUIT_FAILED), [this] { Finish(); }, {}, PEOPLE::User);
}

void EmployeeRicruit::Finish() {
    // settle is a local that runs after Finish has returned, so the dialog callback below keeps a
    // copy of it.
    const auto settle = [this] {
        FadeContorller::Load(
            [this] {
                CharacterManager::GetInstance()->Save();
                // Fee and pay leave the wallet in one step: newcomers paid 300 and 200 change it
                // by -(500 + RicruitMoney).
                PlayerManager::GetInstance()->WalletUpdate(-(characterPay + RicruitMoney));
                // The count stops at 0, so the stored value never passes DefaultRicruitPeopleNum
                // and later recruitments stay with the roll. A failed recruitment comes through
                // here as well.
                ricruitNumber = std::max(ricruitNumber - 1, 0);
                PrefsUtility::SetInt(RicruitKey, DefaultRicruitPeopleNum - ricruitNumber);
                EventCharacterModalController::survivalFlg = false;
                EventCharacterModalController::Unload(true);
                // The event check comes last, when roster, wallet and count are all up to date.
                if (ConfirmEventManager::Instance) ConfirmEventManager::Instance->RequestCheckEvent(true);
            },
            FadeContorller::Normal);
    };
    DialogBoxController::Load(
        "社員募集の必要経費として\n" + MoneyUtility::SplitMoney(RicruitMoney) + "円分を支払った。",
        [this, settle] {
            // With no pay to report the second dialog is skipped, but settle must still run, as it
            // charges the fee and closes the scene.
            if (characterPay > 0)
                DialogBoxController::Load("社員の給料として合計\n" + MoneyUtility::SplitMoney(characterPay) +
                                              "円別途確保した。",
                                          settle);
            else
                settle();
        });
}
