#pragma once
// Who stands on the field maps this half-day: up to four people in town (story characters
// whose arc can go on first, then acquaintances at random) and up to four company members on
// the company floor (the dissatisfied and those without a boss). One builder per field screen;
// the one shown is the active builder.
#include "calendar/day_data.hpp"
#include "characters/character_status.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

#include <array>
#include <string>
#include <vector>

class NonPlayerChara;

class CreateNonPlayer : public eng::Component {
public:
    static constexpr int characterNum = 4;
    using Names = std::array<std::string, characterNum>;

    // The figure slots of this field, standing on the map's spawn points.
    std::array<eng::Handle<NonPlayerChara>, characterNum> npcs;
    // Names placed this half-day; an empty name leaves its slot empty.
    static Names FieldCharaName;
    static Names CompanyCharaName;
    // The active builder: the field now shown.
    static CreateNonPlayer* nonplayer;

    bool inCompany = false;

    // Finds the map of this screen, puts the figures on its spawn points and builds.
    void start() override;
    void onDestroy() override;

    // Forgets the placement and builds again for the active builder (after a calendar step, an
    // encounter or a loaded save).
    static void Init();
    static void ClearInstance();
    static CreateNonPlayer* GetInstance() { return nonplayer; }

    void Create(bool company);
    void ResetCharacter();
    void CreateCharacter(bool company);

    // The placement rules on a roster (the player's former boss never stands on a map).
    static void SetCompanyCharacters(const std::vector<CharacterStatus>& list);
    // `storyNames`: the story characters whose arc can be requested now, in their order.
    static void SetFieldCharacters(const std::vector<CharacterStatus>& list,
                                   const std::vector<std::string>& storyNames);
    // The story characters who should stand in town now.
    static std::vector<std::string> RequestableStoryCharacters();

    // The figures shown, for the driver and the terminal.
    std::vector<NonPlayerChara*> ShownFigures() const;

private:
    // Marks a map placed on today's date.
    static void Stamp(bool& placed);
    static bool fieldPlaced_;
    static bool companyPlaced_;
    static DayDate placedOn_;
};
