/*
 * Fills the company screen from live game state each time it is shown. One Facts snapshot is taken
 * per fill and feeds the balance, the head count and the advice line, so those three agree with
 * each other; the partner names are read from the dispatch manager directly. Loaded has to find
 * the text widgets first and then calls onEnable itself, because an enable that comes earlier
 * returns without filling anything. Showing and hiding also pass false and true to the field
 * camera hook, so the two calls must stay paired.
 */
#include "company_screens/view_company_info_controller.hpp"

#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "company/dispatch_manager.hpp"
#include "dialogue/dialogue_hooks.hpp"
#include "engine/base/random.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/text.hpp"
#include "goals/purpose_button.hpp"
#include "ui/layout_types.hpp"

namespace {
// Null both when the path finds no object and when the object has no Text, so callers test a
// single pointer.
eng::Text* textAt(eng::Object& root, const char* path) {
    eng::Object* o = root.findChild(path);
    return o ? o->getComponent<eng::Text>() : nullptr;
}
} // namespace

CompanyInfomation::Facts ViewCompanyInfoController::LiveFacts() {
    CompanyInfomation::Facts facts;
    const CharacterManager* roster = CharacterManager::GetInstance();
    // Entries with Role 0 stay out of the list, so neither the head count nor the advice rules see
    // them.
    for (const CharacterStatus& c : roster->CharacterStatuses)
        if (c.Mydata.Role != 0)
            facts.employees.push_back(
                {c.Mydata.Role, c.LevelOf(AbilityNumber::Favorite), c.Mydata.Dissatisfaction});
    facts.employeeMoney = roster->GetEmployeeMoney();
    const PlayerManager* player = PlayerManager::GetInstance();
    facts.techniqueLevel = player->Mystatus.LevelOf(AbilityNumber::Technique);
    facts.playerMoney = player->Mystatus.Mydata.Money;
    // Without a purpose button the count is 0, the same as having no warnings.
    facts.warningDangerCnt = PurposeButton::Instance ? PurposeButton::Instance->PurposeWarningDangerCnt : 0;
    facts.dispatchRank = DispatchManager::GetBusinessStrRankToStateRank(player->DispatchRank);
    return facts;
}

std::string ViewCompanyInfoController::SuppliersText() {
    std::string text;
    if (!DispatchManager::Instance) return text;
    for (const auto& partner : DispatchManager::Instance->BusinessDatas) {
        if (!partner || partner->Name.empty()) continue;
        // The break goes before a name, not after it, so skipped partners leave no blank line:
        // null, "A", "", "B" gives "A", a break, "B".
        if (!text.empty()) text += "\n";
        text += partner->Name;
    }
    return text;
}

void ViewCompanyInfoController::Loaded() {
    pay = textAt(object(), "Canvas/Panel/Pay/Value");
    employee = textAt(object(), "Canvas/Panel/Employee/Value");
    suppliers = textAt(object(), "Canvas/Panel/Suppliers/Value");
    tweet = textAt(object(), "Canvas/Panel/Tweet/Value");
    LayoutTypes::CloseOnButton(object(), "Canvas/Panel/CloseButton");
    // Must be set before the call below, since onEnable returns at once while it is false.
    loaded_ = true;
    onEnable();
}

void ViewCompanyInfoController::onEnable() {
    if (!loaded_) return;
    DialogueHooks::CallFieldCameraActive(false);
    Initialize();
}

void ViewCompanyInfoController::onDisable() {
    DialogueHooks::CallFieldCameraActive(true);
}

void ViewCompanyInfoController::Initialize() {
    const CompanyInfomation::Facts facts = LiveFacts();
    if (pay) pay->setText(CompanyInfomation::BalanceText(CompanyInfomation::Balance(facts)));
    if (employee) employee->setText(CompanyInfomation::EmployeeText(facts.employees));
    if (suppliers) suppliers->setText(SuppliersText());
    TweetCheck(facts);
}

void ViewCompanyInfoController::TweetCheck(const CompanyInfomation::Facts& facts) {
    const std::vector<std::string> lines = CompanyInfomation::TweetCandidates(facts);
    // With no candidates the widget keeps the text it had. The index relies on range leaving out
    // its upper bound: for 3 lines it must be 0, 1 or 2.
    if (tweet && !lines.empty()) tweet->setText(lines[std::size_t(eng::Random::range(0, int(lines.size())))]);
}
