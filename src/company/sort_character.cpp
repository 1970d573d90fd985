/*
 * Fills the search form's controls, keeps each range pair in order while it is edited, and turns
 * the fields into a predicate over list buttons. Initialize has Bind look the fields up by object
 * name; a field the layout lacks stays null and is skipped from then on. Ending an edit leads to
 * RetouchInputText, while GetSortTerms copies the current texts into a SortTerms::Terms that the
 * returned filter owns, so later edits don't change a filter already handed out.
 */
#include "company/sort_character.hpp"

#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "company/dispatch_manager.hpp"
#include "company/list_button.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/widgets/dropdown.hpp"
#include "engine/ui/widgets/input_field.hpp"

#include <string>
#include <vector>

namespace {
constexpr std::array<const char*, 5> kRangeNames{"Technique", "Charisma", "Sales", "Leadership", "Favorite"};

template <class T>
T* at(eng::Object& root, const std::string& name) {
    eng::Object* o = root.findChild(name);
    return o ? o->getComponent<T>() : nullptr;
}

std::string text(const eng::InputField* f) {
    return f ? f->text() : std::string();
}

void set(eng::InputField* f, int value) {
    if (f) f->setText(std::to_string(value));
}
} // namespace

void SortCharacter::Bind() {
    eng::Object& self = object();
    for (std::size_t i = 0; i < ranges.size(); ++i)
        ranges[i] = {at<eng::InputField>(self, std::string(kRangeNames[i]) + "Low"),
                     at<eng::InputField>(self, std::string(kRangeNames[i]) + "High")};
    personal = at<eng::Dropdown>(self, "SearchPersonal");
    work = at<eng::Dropdown>(self, "SearchWork");
    cName = at<eng::InputField>(self, "SearchName");
    role = at<eng::Dropdown>(self, "SearchRole");
    bossName = at<eng::Dropdown>(self, "SearchBoss");
}

void SortCharacter::start() {
    Initialize();
}

void SortCharacter::Initialize() {
    // Initialize is public and start calls it too; the guard keeps a second call from adding the
    // edit listeners again and resetting the choices.
    if (initialized_) return;
    initialized_ = true;
    Bind();
    if (personal) {
        std::vector<std::string> options{SortTerms::All};
        for (const char* name : CharacterManager::AbilityName)
            options.emplace_back(name);
        personal->setOptions(options);
        personal->setValue(0, false);
    }
    eng::Handle<SortCharacter> self(this);
    for (std::size_t i = 0; i < ranges.size(); ++i)
        for (eng::InputField* f : {ranges[i].first, ranges[i].second})
            if (f)
                f->onEndEdit.addListener([self, i](const std::string& edited) {
                    // An emptied field triggers no repair, so the user can clear both fields of a
                    // pair and drop that ability from the filter.
                    if (SortCharacter* s = self.get(); s && !edited.empty()) s->RetouchInputText(i);
                });
    const std::vector<CharacterStatus>& roster = CharacterManager::GetInstance()->CharacterStatuses;
    if (role) {
        std::vector<std::string> options{SortTerms::Empty, SortTerms::CharaHaveARole};
        for (int r = 1; r <= 4; ++r)
            options.push_back(CharacterStatus::GetRoleToUIText(r));
        role->setOptions(options);
        role->setValue(0, false);
        if (bossName) {
            // The boss choices are the members whose role is above 1, and they are filled only on
            // a panel that also has the role dropdown.
            std::vector<std::string> bosses{SortTerms::Empty, SortTerms::NoBoss};
            for (const CharacterStatus& c : roster)
                if (c.Mydata.Role > 1) bosses.push_back(c.Mydata.Name);
            bossName->setOptions(bosses);
            bossName->setValue(0, false);
        }
    }
    if (cName) cName->setText("");
    if (work) {
        std::vector<std::string> options{SortTerms::Empty, SortTerms::NoWork};
        if (DispatchManager* dispatch = DispatchManager::Instance) {
            dispatch->SetEnabled(true);
            for (const auto& partner : dispatch->BusinessDatas)
                if (partner) options.push_back(partner->Name);
        }
        work->setOptions(options);
        work->setValue(0, false);
    }
}

void SortCharacter::RetouchInputText(std::size_t pair) {
    auto [low, high] = ranges[pair];
    // Both fields are rewritten whichever was edited: low "9" with high "4" becomes 4 and 4, and
    // low "3" with an empty high becomes 3 and the top level.
    const auto [lo, hi] = SortTerms::EndEditRange(text(low), text(high));
    set(low, lo);
    set(high, hi);
}

CharacterListManager::Filter SortCharacter::GetSortTerms() {
    SortTerms::Terms terms;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        auto [low, high] = ranges[i];
        // The raw texts go into the terms and Matches repairs them by the same FilterRange, so the
        // numbers written back to the fields are the ones compared. A pair with both fields empty
        // is left empty.
        terms.ranges[i] = {text(low), text(high)};
        if (const auto range = SortTerms::FilterRange(text(low), text(high))) {
            set(low, range->first);
            set(high, range->second);
        }
    }
    terms.name = text(cName);
    terms.playerBossName = PlayerManager::GetInstance()->GetBossName();
    if (personal) terms.personal = personal->captionText();
    if (role) terms.role = role->captionText();
    if (work) terms.work = work->captionText();
    if (bossName) terms.boss = bossName->captionText();
    // The terms are captured by value, which frees the filter from this component's lifetime; a
    // null button never matches.
    return [terms](const ListButton* b) { return b && terms.Matches(b->Status); };
}

void SortCharacter::Reset() {
    for (auto [low, high] : ranges)
        for (eng::InputField* f : {low, high})
            if (f) f->setText("");
    if (cName) cName->setText("");
}
