#pragma once
// The izakaya: with enough money the player spends a half-day drinking with one person, a new
// acquaintance or someone already known, whose liking rises; a willing person whose pay the
// player can set aside may be hired on the spot.
#include "characters/character_status.hpp"
#include "dialogue/event_text_file.hpp"
#include "field/field_collision_base.hpp"

#include <functional>
#include <string>
#include <vector>

class BarCollision : public FieldCollisionBase {
public:
    static constexpr int PlayerNecessaryMoney = 5000;
    // Money that must stay in the wallet once a new employee's pay is set aside.
    static constexpr int HireReserve = 2000;
    // With this many characters or more nobody new is met while someone is available.
    static constexpr int RosterLimit = 50;
    static constexpr const char* NoMoneyText = "所持金に余裕がない...。";
    static constexpr const char* GoIn = "居酒屋に入る";
    static constexpr const char* NeverMind = "やめておく";
    static constexpr const char* Hire = "一緒に働きませんか";
    static constexpr const char* Earn = "一緒に稼ぎませんか";
    static constexpr const char* Goodbye = "さようなら";

    // The names of the people now walking the map (they are not met at the bar); none while
    // nobody walks it.
    static std::function<std::vector<std::string>()> WalkingNames;

    // One evening: whom the player meets and with which script.
    struct Visit {
        CharacterStatus target;
        int upFavoriteValue = 1;
        EventTextFile::BAR_STATE path = EventTextFile::BAR_STATE::BAR_NEWCHARA;
    };

    void RequestEnterEvent(eng::Object& transform) override;
    // The visit proper, after "居酒屋に入る".
    static void BarEvent();

    // Picks the person met from the roster (creating one where the rules say so, through the
    // roster manager) with the game's generator.
    static Visit ChooseTarget(const std::vector<std::string>& walkers, const std::string& bossName);
    // Whether `target` would join and its pay can be set aside from `money`, once the
    // evening's bill (`pendingMoney`, negative) is paid.
    static bool Hireable(const CharacterStatus& target, int money, int pendingMoney);

private:
    static void AfterMeeting(Visit visit);
};
