/*
 * Writes a list entry's label as rich text for the view currently chosen. SetCharacter and
 * SwitchViewStatus both end in LabelText, and shownView_ carries the choice over when the entry is
 * given another member.
 */
#include "company_screens/employe_button.hpp"

#include "characters/character_manager.hpp"
#include "company/dispatch_manager.hpp"

std::string EmployeButton::GetStatusText(const CharacterStatus& c, AbilityNumber ability) {
    const int level = c.LevelOf(ability);
    return std::string(level == maxlevel ? RedText : BlackText) + std::to_string(level) + EndPaint;
}

std::string EmployeButton::LabelText(const CharacterStatus& c, int view) {
    const CharacterData& d = c.Mydata;
    const std::string name = "名前:" + d.Name + "\n";
    switch (view) {
    case 0:
        return name + "技術力:" + GetStatusText(c, AbilityNumber::Technique) + "\n" +
               "営業力:" + GetStatusText(c, AbilityNumber::Sales) + "\n" +
               "好感度:" + GetStatusText(c, AbilityNumber::Favorite);
    case 1:
        return name + "魅  力:" + GetStatusText(c, AbilityNumber::Charisma) + "\n" +
               "統率力:" + GetStatusText(c, AbilityNumber::Leadership) + "\n" +
               "不満度:" + std::to_string(d.Dissatisfaction);
    case 2:
        return name + "役職:\n" + CharacterStatus::GetRoleToUIText(d.Role) + "\n" +
               "上司:" + (d.Boss == "non" ? "なし" : d.Boss) + "\n" + "性格:\n" +
               CharacterManager::GetInstance()->GetEmphasisAbility(d.Name) + "重視";
    // A member without a workplace costs money, so the profit is the negated pay; otherwise it is
    // the partner's price times gains. With no DispatchManager the amount stays blank.
    case 3: {
        std::string profit;
        if (d.BusinessName.empty())
            profit = std::to_string(-c.GetCharacterPay());
        else if (DispatchManager::Instance)
            profit = std::to_string(DispatchManager::Instance->GetBusinessNameToPrice(d.BusinessName) *
                                    CharacterStatus::gains);
        return name + "派遣先:" + (d.BusinessName.empty() ? "本社待機" : d.BusinessName) + "\n" + "利益:\n" +
               profit + "円";
    }
    case 4: {
        const bool dated = d.Daydata.size() > std::size_t(DayData::Year);
        // Year and month are stored from zero and shown from one: year 0 and month 3 read as
        // 1年目4月. Without date data both count as 0.
        const int year = dated ? d.Daydata[DayData::Year].Num : 0;
        const int month = dated ? d.Daydata[DayData::Month].Num : 0;
        return name + "入社日:\n" + std::to_string(year + 1) + "年目" + std::to_string(month + 1) + "月";
    }
    default:
        return {};
    }
}

void EmployeButton::SetCharacter(const CharacterStatus& c) {
    ListButton::SetCharacter(c);
    // The label is built from Status, so the base class receives the member first.
    SwitchViewStatus(shownView_);
}

void EmployeButton::SwitchViewStatus(int view) {
    // A view out of range leaves both the label and the remembered view as they were.
    if (view < 0 || view >= MaxButtonInfo) return;
    shownView_ = view;
    SetLabel(LabelText(Status, view));
}
