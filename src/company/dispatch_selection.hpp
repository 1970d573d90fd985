#pragma once
// The rules of choosing a partner's staff in the employee list: the partner choice labels, the
// prompt, and what confirming a selection asks and says.
#include <optional>
#include <string>
#include <vector>

namespace DispatchSelection {

inline constexpr const char* NotSelectedText = "社員が選択されて\nいません！";
inline constexpr const char* FullText = "これ以上選択出来ません！";

// "派遣に出す社員を選択してください\n" + k + "人選択中 最大人数：" + max.
std::string Prompt(int selected, int max);
// The partner choice label: name + "\n" + staff + "/" + max + "人".
std::string PartnerLabel(const std::string& name, int staff, int max);
// "選択した社員" + ("たち" for two or more) + "を\n".
std::string GetSelectEmployeeText(int n);

// What confirming asks: the count the question speaks of and whether it only brings staff back.
struct Confirm {
    int n = 0;
    bool back = false;
    std::string Question() const;
    std::string Done() const;
};
// Nothing when there is nothing to confirm (no staff and none selected, or no change): the
// caller shows NotSelectedText. `before` is the partner's staff when the selection began.
std::optional<Confirm> Check(const std::vector<std::string>& before,
                             const std::vector<std::string>& selected);

} // namespace DispatchSelection
