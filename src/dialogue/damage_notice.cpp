/*
 * Joins the names of the reset parts with "・" into one message and shows it in a dialog box;
 * without parts the text is empty and nothing opens.
 */
#include "dialogue/damage_notice.hpp"

#include "dialogue/dialog_box_controller.hpp"
#include "persistence/damaged_files.hpp"

std::string DamageNotice::Text(const std::vector<std::string>& parts) {
    if (parts.empty()) return {};
    std::string joined;
    for (const auto& part : parts)
        joined += (joined.empty() ? "" : "・") + part;
    return "データが壊れていたため、\n" + joined + "を\n最初の状態に戻しました。";
}

void DamageNotice::Show() {
    if (const std::string text = Text(DamagedFiles::TakeResetParts()); !text.empty())
        DialogBoxController::Load(text);
}
