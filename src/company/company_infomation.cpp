/*
 * Turns a Facts record into the figures and lines of the company screen. The functions keep no
 * state and change nothing, so the caller gathers the facts beforehand and passes the result of
 * Balance on to BalanceText.
 */
#include "company/company_infomation.hpp"

#include "persistence/money_utility.hpp"

#include <algorithm>
#include <limits>

namespace CompanyInfomation {

// The sum is formed in long long and clamped, so extreme facts cannot overflow int. With 100000 of
// employee money and level 5, it is 100000 + 25000 − 70000 = 55000.
int Balance(const Facts& facts) {
    const long long t = facts.techniqueLevel;
    return int(std::clamp<long long>(facts.employeeMoney + t * t * 1000 - 70000,
                                     std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string BalanceText(int balance) {
    return std::string("<color=#") + (balance < 0 ? "FF0000>" : "000000>") +
           MoneyUtility::SplitMoney(balance) + "円</color>";
}

// Role 1 appears only in the total: roles 1, 1, 2, 4 give 4 people, one division head and one
// leader, with no manager line.
std::string EmployeeText(const std::vector<Member>& employees) {
    const auto count = [&](int role) {
        return int(std::count_if(employees.begin(), employees.end(),
                                 [role](const Member& m) { return m.role == role; }));
    };
    std::string text = "全社員数:" + std::to_string(employees.size()) + "人\n";
    const std::array<std::pair<int, const char*>, 3> roles{
        {{4, "事業部長:"}, {3, "マネージャー:"}, {2, "リーダー:"}}};
    for (const auto& [role, label] : roles)
        if (const int n = count(role); n > 0) text += label + std::to_string(n) + "人\n";
    return text;
}

std::vector<std::string> TweetCandidates(const Facts& facts) {
    const int n = int(facts.employees.size());
    // Below five employees the other rules are skipped entirely, so these three lines are the only
    // candidates.
    if (n < 5) return {TweetFewEmployeeText.begin(), TweetFewEmployeeText.end()};
    std::vector<std::string> out;
    if (facts.warningDangerCnt > 2)
        out.emplace_back("社長、もしかして問題を多く抱え込んでいるのでは？早めに解決しないと手遅れになるかも"
                         "しれませんよ。");
    out.emplace_back("たまには役所にいってみたらどうでしょうか？新しい発見があるかもしれませんよ。");
    out.emplace_back("社長、たまには息抜きに麻雀荘に遊びに行っても大丈夫ですよ。休息も必要です。");
    out.emplace_back("売店は活用していますか？便利なものが売っているので、是非立ち寄ってみて下さい。");
    int favorite = 0;
    int unhappy = 0;
    for (const Member& m : facts.employees) {
        favorite += m.favoriteLevel;
        unhappy += m.dissatisfaction >= 50 ? 1 : 0;
    }
    // Favorite levels are summed, not averaged: ten members at level 10 reach 100 and pass, five
    // at level 10 reach 50 and do not.
    if (favorite > 90 && n <= 15)
        out.emplace_back(
            "いつも良くして頂いてありがとうございます！もっとコミュニケーションをとって頑張りましょう！");
    if (facts.playerMoney > 25'000'000 && facts.employeeMoney > 1'000'000)
        out.emplace_back(
            "社員人数も増えて落ち着いてきましたし、しばらくお金を貯めてみてもいいかもしれませんね。");
    if (unhappy > 5)
        out.emplace_back("もう少し社員に目を向けてもいいのではないでしょうか。本社で待ってます。");
    // Exactly one size band applies, and each upper bound is exclusive: 15 employees already fall
    // in the second band. The list is therefore never empty.
    if (n < 15) {
        out.emplace_back("まだ少し人数が足りないですね。どんどん社員増やしちゃいましょう！");
        out.emplace_back("社員が増えてきましたね。この調子で社員を増やしていきましょう！");
    } else if (n < 25) {
        out.emplace_back("いい調子ですね！社員が増えてきてます！流石社長！");
    } else if (n < 45) {
        out.emplace_back("かなりの社員人数になってきましたね。この調子で社員人数を増やしていきましょう！");
    } else {
        out.emplace_back("社員人数が相当多くなってきましたね！大企業まであと少しです！頑張りましょう！");
    }
    if (facts.dispatchRank <= 4) {
        out.emplace_back(
            "営業を行ってみてはどうでしょうか？新しい会社と繋がることが出来るかもしれませんよ。");
        out.emplace_back("社長、技術力や営業力を鍛えてみてはどうでしょうか。営業に役立つと思います。");
    }
    return out;
}

} // namespace CompanyInfomation
