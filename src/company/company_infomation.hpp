#pragma once
// What the company information screen says: the monthly balance, the head count by role, the
// partners and the staff's advice ("tweets"), as pure rules over a small record of facts.
// "Information" misspelt, as the screen's name.
#include <array>
#include <string>
#include <vector>

namespace CompanyInfomation {

inline constexpr std::array<const char*, 3> TweetFewEmployeeText{
    "もっと社員を増やしましょうよ。この人数だとちょっと厳しいです。",
    "居酒屋に行ってみてはどうでしょうか？新しい出会いがあるかもしれませんよ。",
    "電話帳に社員になってくれそうな方はいないのでしょうか。社員を増やしてほしいです。",
};

struct Member {
    int role = 1;
    int favoriteLevel = 0;
    int dissatisfaction = 0;
};

struct Facts {
    std::vector<Member> employees; // the roster's members (role not 0)
    int employeeMoney = 0;         // GetEmployeeMoney
    int techniqueLevel = 0;        // the player's
    int playerMoney = 0;
    int warningDangerCnt = 0; // goals in warning or danger
    int dispatchRank = 0;     // BUSINESS_RANK_STATE number of the player's rank
};

// B = employee money + T × T × 1000 − 70000.
int Balance(const Facts& facts);
// The balance in black, or red when negative, grouped by threes, with "円".
std::string BalanceText(int balance);
// "全社員数:n人\n", then the division heads, managers and leaders that exist.
std::string EmployeeText(const std::vector<Member>& employees);
// The lines one tweet is drawn from, in the order the rules add them.
std::vector<std::string> TweetCandidates(const Facts& facts);

} // namespace CompanyInfomation
