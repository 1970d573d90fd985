#pragma once
// A running game whose player already presides over a founded company (a prepared save), in
// the town on a free Tuesday morning; every step after that is a player's press.
#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/io/prefs.hpp"
#include "frame/prefs_utility.hpp"
#include "support/driven_game.hpp"

#include <string>
#include <vector>

namespace kigyo::test {

class CompanyGameTest : public DrivenGameTest {
protected:
    // The members written into the prepared roster before the game boots.
    virtual std::vector<CharacterData> members() const { return {member("A田", 1)}; }
    virtual int money() const { return 5'000'000; }

    void startGame() override {
        eng::Prefs::setInt(PrefsKey::Tutorial, 3);
        PlayerManager* p = PlayerManager::GetInstance();
        p->SetRole(2);
        p->Mystatus.Mydata.Daydata = DayCanvasManager::GetDayDataInit();
        p->Mystatus.Mydata.Money = money();
        p->SavePlayerData();
        std::vector<CharacterData> list = members();
        CharacterManager::GetInstance()->SaveCharacterData(list);
        CharacterManager::InitInstance();
        DrivenGameTest::startGame();
        playToTheTown();
    }
    // A member of that role who joined on the first day, all abilities at `points`.
    static CharacterData member(const std::string& name, int role, const std::string& boss = "non", int points = 30) {
        CharacterData d;
        d.Name = name;
        d.Role = role;
        d.Boss = boss;
        d.Ability.fill(points);
        d.Daydata = DayCanvasManager::GetDayDataInit();
        return d;
    }
    static CharacterData& me() { return PlayerManager::GetInstance()->Mystatus.Mydata; }
    static CharacterStatus* find(const std::string& name) { return CharacterManager::GetInstance()->Find(name); }
    bool printed(const std::string& text) const { return out.str().find(text) != std::string::npos; }
    // Opens the company menu and taps one of its entries (社員募集, 会社情報, 組織図).
    bool companyMenu(const std::string& entry) { return run({"tap-object Infomation", "idle", "tap " + entry}); }
};

} // namespace kigyo::test
