/*
 * Words the employee picker's texts and decides what confirming a selection asks, by comparing the
 * partner's earlier staff with the names now chosen; the Confirm that Check returns then builds
 * both the question and the closing message.
 */
#include "company/dispatch_selection.hpp"

#include <algorithm>

namespace DispatchSelection {

std::string Prompt(int selected, int max) {
    return "派遣に出す社員を選択してください\n" + std::to_string(selected) + "人選択中 最大人数：" +
           std::to_string(max);
}

std::string PartnerLabel(const std::string& name, int staff, int max) {
    return name + "\n" + std::to_string(staff) + "/" + std::to_string(max) + "人";
}

std::string GetSelectEmployeeText(int n) {
    return std::string("選択した社員") + (n >= 2 ? "たち" : "") + "を\n";
}

std::string Confirm::Question() const {
    return GetSelectEmployeeText(n) + (back ? "派遣から戻しますか？" : "派遣させますか？");
}

std::string Confirm::Done() const {
    return GetSelectEmployeeText(n) + (back ? "派遣から戻しました。" : "派遣させました。");
}

std::optional<Confirm> Check(const std::vector<std::string>& before,
                             const std::vector<std::string>& selected) {
    const int p = int(before.size());
    const int k = int(selected.size());
    const int kept = int(std::count_if(selected.begin(), selected.end(), [&](const std::string& s) {
        return std::find(before.begin(), before.end(), s) != before.end();
    }));
    if (p == 0 && k == 0) return std::nullopt;
    // Equal size alone does not mean no change: with A, B before and A, C selected, kept is 1 and
    // n becomes 1.
    if (k == p && kept == k) return std::nullopt;
    Confirm c;
    // From A, B, C down to A, n is 2 and back is set; down to A, D, n is 1, counting only D.
    if (k < p) {
        c.n = k - kept;
        // Only removals: the question speaks of those brought back.
        if (kept == k) {
            c.back = true;
            c.n = p - k;
        }
    } else {
        c.n = k - kept;
    }
    return c;
}

} // namespace DispatchSelection
