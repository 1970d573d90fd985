/*
 * Chooses the names for each map and puts them on the figures of the field being shown. The names,
 * the placed flags and their date are static, so a field started again in the same half-day shows
 * the same people, while the figures belong to each component. start makes the figures and calls
 * Create, which hides them all and fills the slots from the names, choosing new ones only if that
 * map has no placement for the current date. Init drops both placements to force a new choice.
 */
#include "field/create_non_player.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/base/random.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "events/main_story_manager.hpp"
#include "field/field_manager.hpp"
#include "field/field_map.hpp"
#include "field/non_player_chara.hpp"

#include <algorithm>

CreateNonPlayer::Names CreateNonPlayer::FieldCharaName;
CreateNonPlayer::Names CreateNonPlayer::CompanyCharaName;
CreateNonPlayer* CreateNonPlayer::nonplayer = nullptr;
bool CreateNonPlayer::fieldPlaced_ = false;
bool CreateNonPlayer::companyPlaced_ = false;
DayDate CreateNonPlayer::placedOn_;

namespace {
eng::OnReset reset{[] { CreateNonPlayer::ClearInstance(); }};

// Without a calendar this is the default date, which equals the initial placedOn_, so such a
// placement does not expire.
DayDate today() {
    return DayCanvasManager::Instance ? DayCanvasManager::Instance->NowTime() : DayDate{};
}

bool placeable(const CharacterStatus& c) {
    return c.Mydata.Name != PlayerManager::BossName;
}

const eng::Object& rootOf(const eng::Object& o) {
    const eng::Object* p = &o;
    while (p->parent())
        p = p->parent();
    return *p;
}
} // namespace

void CreateNonPlayer::start() {
    const FieldMap* map = object().getComponent<FieldMap>();
    // Either sign is enough: the name of the topmost object, or a map path that contains the
    // company scene's name.
    inCompany =
        rootOf(object()).name() == FieldManager::SceneName(FieldManager::CompanyField) ||
        (map && map->map.find(FieldManager::SceneName(FieldManager::CompanyField)) != std::string::npos);
    const auto data = map ? FieldMapData::LoadAsset(map->map) : std::nullopt;
    // A map with three spawn points gets three figures and its fourth slot stays an empty handle;
    // a map that cannot be loaded gets none.
    const std::size_t count = data ? std::min<std::size_t>(data->spawnPoints.size(), characterNum) : 0;
    for (std::size_t i = 0; i < count; ++i)
        npcs[i] = eng::Handle<NonPlayerChara>(
            &NonPlayerChara::CreateFigure(object(), data->spawnPoints[i], static_cast<int>(i)));
    // Only one field is shown at a time: the one starting now is the one the player sees.
    nonplayer = this;
    Create(inCompany);
}

void CreateNonPlayer::onDestroy() {
    if (nonplayer == this) nonplayer = nullptr;
}

void CreateNonPlayer::Init() {
    FieldCharaName = {};
    CompanyCharaName = {};
    // Both maps lose their placement, but only the shown one is rebuilt here; the other chooses
    // anew when its field starts.
    fieldPlaced_ = companyPlaced_ = false;
    if (nonplayer) nonplayer->Create(nonplayer->inCompany);
}

// Unlike Init, this rebuilds nothing and also forgets the date and the active builder.
void CreateNonPlayer::ClearInstance() {
    nonplayer = nullptr;
    placedOn_ = {};
    FieldCharaName = {};
    CompanyCharaName = {};
    fieldPlaced_ = companyPlaced_ = false;
}

void CreateNonPlayer::Create(bool company) {
    // Hiding comes first because CreateCharacter skips empty names, which would leave an earlier
    // figure standing.
    ResetCharacter();
    CreateCharacter(company);
}

void CreateNonPlayer::ResetCharacter() {
    for (auto& slot : npcs)
        if (NonPlayerChara* figure = slot.get()) figure->Hide();
}

void CreateNonPlayer::CreateCharacter(bool company) {
    // A placement of another date (a new game, a loaded save) is not this half-day's.
    if (today() != placedOn_) fieldPlaced_ = companyPlaced_ = false;
    const std::vector<CharacterStatus>& roster = CharacterManager::GetInstance()->CharacterStatuses;
    if (company && !companyPlaced_) SetCompanyCharacters(roster);
    if (!company && !fieldPlaced_) SetFieldCharacters(roster, RequestableStoryCharacters());
    const Names& names = company ? CompanyCharaName : FieldCharaName;
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        NonPlayerChara* figure = npcs[i].get();
        if (!figure || names[i].empty()) continue;
        // Checked before the roster, so in town a story character gets a bare record with just the
        // name even if the roster has one of that name. On the company floor the roster is used
        // directly.
        if (!company && MainStoryData::HasSubCharacter(names[i])) {
            // Stands for the story only: not a roster record.
            CharacterStatus story;
            story.Mydata.Name = names[i];
            figure->SetStatus(story);
        } else if (const CharacterStatus* person = CharacterManager::GetInstance()->Find(names[i])) {
            figure->SetStatus(*person);
        } else {
            // The placement can outlast a person who leaves the roster in the same half-day; the
            // figure then stays hidden.
            eng::Log::warning("field: " + names[i] + " is no longer in the roster");
        }
    }
}

void CreateNonPlayer::SetCompanyCharacters(const std::vector<CharacterStatus>& list) {
    std::vector<const CharacterStatus*> members;
    // A member needs a Role above 0 and either the default Boss value, meaning none, or enough
    // dissatisfaction. Someone with a boss and a value below DissatisfiedValue is left out.
    for (const CharacterStatus& c : list)
        if (placeable(c) && c.Mydata.Role > 0 &&
            (c.Mydata.Boss == CharacterData().Boss ||
             c.Mydata.Dissatisfaction >= NonPlayerChara::DissatisfiedValue))
            members.push_back(&c);
    // Sorted before the cut to four, so the most dissatisfied get the places. Ties keep roster
    // order: values 10, 80, 80 give the first 80, the second 80, then 10.
    std::stable_sort(members.begin(), members.end(), [](const CharacterStatus* a, const CharacterStatus* b) {
        return a->Mydata.Dissatisfaction > b->Mydata.Dissatisfaction;
    });
    CompanyCharaName = {};
    std::size_t filled = 0;
    for (const CharacterStatus* m : members) {
        if (filled == CompanyCharaName.size()) break;
        // Names address people: a second record of a name would only show the first again.
        if (std::find(CompanyCharaName.begin(), CompanyCharaName.end(), m->Mydata.Name) ==
            CompanyCharaName.end())
            CompanyCharaName[filled++] = m->Mydata.Name;
    }
    // Stamped even if nobody qualified, so an empty floor counts as placed and is not searched
    // again this half-day.
    Stamp(companyPlaced_);
}

void CreateNonPlayer::SetFieldCharacters(const std::vector<CharacterStatus>& list,
                                         const std::vector<std::string>& storyNames) {
    FieldCharaName = {};
    std::size_t filled = 0;
    // Story characters take the first slots in the given order, and names beyond the fourth are
    // dropped.
    for (const std::string& name : storyNames)
        if (filled < FieldCharaName.size()) FieldCharaName[filled++] = name;
    // Searches just the filled slots, so the empty strings in the unused ones never match.
    const auto placed = [&](const std::string& name) {
        return std::find(FieldCharaName.begin(), FieldCharaName.begin() + static_cast<long>(filled), name) !=
               FieldCharaName.begin() + static_cast<long>(filled);
    };
    // Drawing among the names not placed yet is the same as drawing again on a repeat.
    std::vector<std::string> left;
    for (const CharacterStatus& c : list)
        if (placeable(c) && c.Mydata.Role == 0 && !placed(c.Mydata.Name) &&
            std::find(left.begin(), left.end(), c.Mydata.Name) == left.end())
            left.push_back(c.Mydata.Name);
    // Each draw removes the name from the pool, so nobody stands twice. With one story name and
    // five acquaintances, three are drawn and two stay out; with fewer people than slots, the rest
    // stay empty.
    while (filled < FieldCharaName.size() && !left.empty()) {
        const auto at = left.begin() + eng::Random::range(0, static_cast<int>(left.size()));
        FieldCharaName[filled++] = std::move(*at);
        left.erase(at);
    }
    Stamp(fieldPlaced_);
}

void CreateNonPlayer::Stamp(bool& placed) {
    // The other map's placement stands only if it was made on the same half-day.
    if (today() != placedOn_) fieldPlaced_ = companyPlaced_ = false;
    placed = true;
    placedOn_ = today();
}

std::vector<std::string> CreateNonPlayer::RequestableStoryCharacters() {
    std::vector<std::string> names;
    if (!MainStoryManager::Instance || !MainStoryManager::Instance->StoryData) return names;
    // The name at index 0 is asked about as story state 2, index 1 as state 3, and so on, so the
    // name list and the enum must keep the same order.
    for (std::size_t i = 0; i < MainStoryData::SubStoryCharacterName.size(); ++i)
        if (MainStoryManager::Instance->IsCheckRequestSubCharacterStory(
                static_cast<MainStoryData::STORY_STATE>(i + 2)))
            names.emplace_back(MainStoryData::SubStoryCharacterName[i]);
    return names;
}

std::vector<NonPlayerChara*> CreateNonPlayer::ShownFigures() const {
    std::vector<NonPlayerChara*> out;
    // A slot counts when its figure still exists and is active, so hidden figures and unused slots
    // are left out.
    for (const auto& slot : npcs)
        if (NonPlayerChara* figure = slot.get(); figure && figure->object().activeSelf())
            out.push_back(figure);
    return out;
}
