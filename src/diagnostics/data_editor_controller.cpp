/*
 * Connects the widgets of the editor screen to DataEditor and keeps the texts current. Loaded
 * collects the fields and widgets, registers the handlers and does the first showing; later
 * showings come through onEnable. Shown and onDisable are a pair: what the first switches off, the
 * second switches on again. A widget that isn't found stays null and its part of the screen is
 * skipped.
 */
#include "diagnostics/data_editor_controller.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "diagnostics/error_log.hpp"
#include "diagnostics/performance_overlay.hpp"
#include "dialogue/dialogue_hooks.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/dropdown.hpp"
#include "engine/ui/widgets/input_field.hpp"
#include "engine/ui/widgets/text.hpp"
#include "goals/purpose_button.hpp"
#include "persistence/money_utility.hpp"
#include "ui/layout_types.hpp"

namespace {
constexpr const char* Panel = "Canvas/Panel/";

// Gives nullptr both for a missing child and for a child without that component, so the callers
// have one case to test.
template <class T>
T* find(eng::Object& root, const std::string& name) {
    eng::Object* o = root.findChild(Panel + name);
    return o ? o->getComponent<T>() : nullptr;
}

void onClick(eng::Object& root, const std::string& name, eng::Action act) {
    LayoutTypes::OnButtonWithSound(root, Panel + name, std::move(act));
}
} // namespace

void DataEditorController::Loaded() {
    eng::Object& root = object();
    fields_ = DataEditor::Fields();
    field_ = find<eng::Dropdown>(root, "EditTarget");
    value_ = find<eng::InputField>(root, "EditValue");
    current_ = find<eng::Text>(root, "Current");
    message_ = find<eng::Text>(root, "Message");
    errorLog_ = find<eng::Text>(root, "ErrorLogBack/ErrorLog");
    performance_ = find<eng::Button>(root, "PerformanceButton");
    if (field_) {
        // The labels keep the order of fields_, so the drop-down's value is used directly as an
        // index into it.
        std::vector<std::string> labels;
        for (const DataEditorField& f : fields_)
            labels.push_back(f.Label);
        field_->setOptions(std::move(labels));
        field_->onValueChanged.addListener([this](int) {
            ShowValue();
            Say("");
        });
    }
    onClick(root, "ApplyButton", [this] {
        if (!field_ || !value_ || fields_.empty()) return;
        // The input has to be read before ShowValue, which empties the text field.
        Say(DataEditor::Apply(fields_[std::size_t(field_->value())], value_->text()));
        ShowValue();
    });
    onClick(root, "AddEmployeeButton", [this] { Say(DataEditor::AddEmployee()); });
    onClick(root, "AddAcquaintanceButton", [this] { Say(DataEditor::AddAcquaintance()); });
    onClick(root, "PerformanceButton", [this] {
        PerformanceOverlay::SetShown(!PerformanceOverlay::Shown());
        ShowPerformanceLabel();
    });
    LayoutTypes::CloseOnButton(root, std::string(Panel) + "CloseButton");
    // Set before the first showing; from here on onEnable does the work.
    loaded_ = true;
    Shown();
}

void DataEditorController::onEnable() {
    // The first showing is handled by Loaded, once the screen is complete.
    if (loaded_) Shown();
}

void DataEditorController::onDisable() {
    SceneController::SwitchUpdate(true, nullptr);
    DialogueHooks::CallFieldCameraActive(true);
    // What was set shows on the strip and in the goals' count at once.
    if (DayCanvasManager::Instance) DayCanvasManager::Instance->DrawText();
    if (PurposeButton::Instance) PurposeButton::Instance->RequestCheck();
}

void DataEditorController::update(float) {
    // Comparing revisions avoids rebuilding the log text on each frame.
    if (ErrorLog::Revision() != errorLogShown_) ShowErrorLog();
}

void DataEditorController::Shown() {
    SceneController::SwitchUpdate(false, this);
    DialogueHooks::CallFieldCameraActive(false);
    ShowValue();
    Say("");
    ShowPerformanceLabel();
    ShowErrorLog();
}

void DataEditorController::ShowValue() {
    // The input is emptied even when there is no field to show, so a number typed for one value
    // isn't applied to the next.
    if (value_) value_->setText("");
    if (!field_ || !current_ || fields_.empty()) return;
    const DataEditorField& f = fields_[std::size_t(field_->value())];
    current_->setText("現在の値：" + MoneyUtility::SplitMoney(f.Read()) + "（" +
                      MoneyUtility::SplitMoney(f.Min) + "〜" + MoneyUtility::SplitMoney(f.Max) + "）");
}

void DataEditorController::Say(const std::string& line) {
    if (message_) message_->setText(line);
}

// The state is asked from the overlay each time, so the label is right even if it was switched
// elsewhere while this screen was hidden.
void DataEditorController::ShowPerformanceLabel() {
    if (performance_)
        performance_->setLabel(std::string("FPS・メモリ表示：") +
                               (PerformanceOverlay::Shown() ? "オン" : "オフ"));
}

void DataEditorController::ShowErrorLog() {
    // Noted before the widget test; otherwise update would call this on every frame when the log
    // text is missing.
    errorLogShown_ = ErrorLog::Revision();
    if (!errorLog_) return;
    std::string text;
    for (const std::string& line : ErrorLog::Recent(ErrorLogLines))
        text += line + "\n";
    errorLog_->setText(text.empty() ? "（記録はありません）" : text);
}
