#pragma once
// A running game whose player already presides over a founded company (a prepared save), in
// the town on its first free half-day (Tuesday morning unless a date is saved); every step
// after that is a player's press.
#include "calendar/day_calendar.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/io/prefs.hpp"
#include "frame/prefs_utility.hpp"
#include "support/driven_game.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kigyo::test {

class CompanyGameTest : public DrivenGameTest {
protected:
    // The members written into the prepared roster before the game boots.
    virtual std::vector<CharacterData> members() const { return {member("A田", 1)}; }
    virtual int money() const { return 5'000'000; }
    // The saved date the game starts on; none starts a first install (Tuesday morning).
    virtual std::optional<DayDate> startDate() const { return std::nullopt; }
    // Changes to the prepared player before it is saved.
    virtual void preparePlayer(PlayerManager&) const {}

    void startGame() override {
        eng::Prefs::setInt(PrefsKey::Tutorial, 3);
        PlayerManager* p = PlayerManager::GetInstance();
        p->SetRole(2);
        p->Mystatus.Mydata.Daydata = DayCanvasManager::GetDayDataInit();
        p->Mystatus.Mydata.Money = money();
        preparePlayer(*p);
        p->SavePlayerData();
        if (const auto date = startDate()) DayCalendar::SaveToday(*date);
        std::vector<CharacterData> list = members();
        CharacterManager::GetInstance()->SaveCharacterData(list);
        CharacterManager::InitInstance();
        DrivenGameTest::startGame();
        playToTheTown();
    }
    // A member of that role who joined on the first day, all abilities at `points`.
    static CharacterData member(const std::string& name, int role, const std::string& boss = "non",
                                int points = 30) {
        CharacterData d;
        d.Name = name;
        d.Role = role;
        d.Boss = boss;
        d.Ability.fill(points);
        d.Daydata = DayCanvasManager::GetDayDataInit();
        return d;
    }
    static CharacterData& me() { return PlayerManager::GetInstance()->Mystatus.Mydata; }
    static CharacterStatus* find(const std::string& name) {
        return CharacterManager::GetInstance()->Find(name);
    }
    bool printed(const std::string& text) const { return out.str().find(text) != std::string::npos; }
    // Opens the company menu and taps one of its entries (社員募集, 会社情報, 組織図).
    bool companyMenu(const std::string& entry) {
        return run({"tap-object Infomation", "idle", "tap " + entry});
    }
};

} // namespace kigyo::test
