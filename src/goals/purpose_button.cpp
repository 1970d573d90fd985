#include "goals/purpose_button.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "calendar/day_data.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/color.hpp"
#include "engine/object.hpp"
#include "engine/statics.hpp"
#include "engine/widgets/image.hpp"
#include "engine/widgets/text.hpp"
#include "events/confirm_event_manager.hpp"
#include "events/main_story_manager.hpp"

#include <string>

PurposeButton* PurposeButton::Instance = nullptr;

namespace {
eng::OnReset reset{[] { PurposeButton::Instance = nullptr; }};

constexpr int MoneyValue = 5000;
constexpr int DangerPlayerDownVital = 80;
constexpr int DangerDissatisfactionValue = 65;
constexpr int DangerExcellenceValue = 2;
constexpr int WarningMoneySubYearValue = 5;
constexpr int WarningPlayerDownVital = 50;
constexpr int WarningDissatisfactionValue = 45;
constexpr int WarningEmployeeLimitValue = 3;
constexpr int WarningLossEmployeeValue = 3;
constexpr int AbilityLimit = 164;
} // namespace

void PurposeButton::awake() {
    Instance = this;
}

void PurposeButton::start() {
    Resolve();
}

void PurposeButton::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PurposeButton::Resolve() {
    // A layout adds components before it builds the children, so they are looked up late.
    if (!purposeImage) purposeImage = object().getComponent<eng::Image>();
    if (!purposeCountImage) purposeCountImage = object().findChild("CountImage");
    if (!purposeCountText && purposeCountImage)
        purposeCountText = purposeCountImage->getComponentInChildren<eng::Text>(true);
}

PurposeButton::Count PurposeButton::Evaluate() {
    const CharacterData& me = PlayerManager::GetInstance()->Mystatus.Mydata;
    const auto& roster = CharacterManager::GetInstance()->CharacterStatuses;
    const bool founded =
        MainStoryManager::Instance && MainStoryManager::Instance->IsEndStory(MainStoryData::Founding);
    int month = 0, year = 0;
    if (DayCanvasManager::Instance) {
        const DayDate now = DayCanvasManager::Instance->NowTime();
        if (now.size() > DayData::Year) {
            month = now[DayData::Month].Num;
            year = now[DayData::Year].Num;
        }
    }
    const long long money = me.Money;
    const bool dangerMoney = money <= 1LL * MoneyValue * (year + 1);
    const bool warningMoney =
        !dangerMoney && money <= 1LL * MoneyValue * (WarningMoneySubYearValue + year + 1);
    const bool dangerFatigue = me.Physicalhelth >= DangerPlayerDownVital;
    const bool dangerMental = me.Mentalhelth >= DangerPlayerDownVital;
    const bool warningFatigue = me.Physicalhelth >= WarningPlayerDownVital && !dangerFatigue;
    const bool warningMental = me.Mentalhelth >= WarningPlayerDownVital && !dangerMental;

    bool dangerDissatisfaction = false, anyWarningDissatisfaction = false, dangerIdle = false;
    int members = 0, withRole = 0;
    for (const auto& c : roster) {
        const CharacterData& d = c.Mydata;
        if (d.Role > 0) {
            ++members;
            if (d.Dissatisfaction >= DangerDissatisfactionValue) dangerDissatisfaction = true;
            if (d.Dissatisfaction >= WarningDissatisfactionValue) anyWarningDissatisfaction = true;
            if (d.BusinessName.empty()) dangerIdle = true;
        }
        if (CharacterStatus::GetRoleToString(d.Role).find("non") == std::string::npos) ++withRole;
    }
    const bool warningDissatisfaction = !dangerDissatisfaction && anyWarningDissatisfaction;
    const int limit = PlayerManager::GetInstance()->GetLimitEmployeeNum();
    const bool dangerLimit = limit < members;
    const bool warningLimit = !dangerLimit && limit - members <= WarningEmployeeLimitValue;
    const bool hasFoundingDate = !me.Daydata.empty();
    const bool dangerFew = hasFoundingDate && withRole < 2;
    const bool warningFew = !dangerFew && hasFoundingDate && withRole <= WarningLossEmployeeValue;
    int able = 0;
    for (AbilityNumber a : {AbilityNumber::Technique, AbilityNumber::Sales, AbilityNumber::Leadership})
        if (me.Ability[ToIndex(a)] > AbilityLimit) ++able;
    const bool dangerTooAble = able >= DangerExcellenceValue;
    const bool dangerTenMonths = month > 9;
    const bool warningHalfYear = !dangerTenMonths && month > 5;
    const bool employed = me.Role == static_cast<int>(RoleState::Employee);

    Count result;
    int warnings = warningMoney + warningFatigue + warningMental + warningDissatisfaction;
    if (founded) {
        if (!dangerLimit && !dangerFew && (warningFew || warningLimit)) ++warnings;
    } else if (warningHalfYear && employed) {
        ++warnings;
    }
    int dangers = dangerMoney + dangerFatigue + dangerMental + dangerDissatisfaction;
    if (founded)
        dangers += dangerFew + dangerIdle + dangerLimit;
    else
        dangers += dangerTooAble + (dangerTenMonths && employed);
    result.count = warnings + dangers;
    if (dangers > 0)
        result.state = PURPOSE_STATE::Danger;
    else if (warnings > 0)
        result.state = PURPOSE_STATE::Warning;
    return result;
}

void PurposeButton::RequestCheck() {
    Resolve();
    const Count c = Evaluate();
    PurposeWarningDangerCnt = c.count;
    const char* colour = c.state == PURPOSE_STATE::Danger    ? DangerColor
                         : c.state == PURPOSE_STATE::Warning ? WarningColor
                                                             : SafetyColor;
    if (purposeImage)
        if (auto col = eng::Color::fromHex(colour)) purposeImage->setColor(*col);
    if (purposeCountImage) purposeCountImage->setActive(c.count != 0);
    if (purposeCountText) purposeCountText->setText(std::to_string(c.count));
}

void PurposeButton::ChangeActive(bool flg) {
    object().setActive(flg);
}
