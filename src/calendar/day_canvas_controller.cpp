/*
 * Connects the calendar rules to the widgets of the strip. Loaded finds the texts, attaches the
 * manager through which other code reaches the calendar, reads the stored date and draws it. After
 * that, NextTime and SaveDataLoad change the date in memory and write it to the file, but neither
 * redraws, so DrawText has to follow for the change to show. Money and debt are not kept here;
 * they are fetched through ReadWallet at every draw.
 */
#include "calendar/day_canvas_controller.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/ui/widgets/text.hpp"
#include "frame/scene_manager.hpp"

#include <utility>

std::function<DayCanvasController::Wallet()> DayCanvasController::ReadWallet;

namespace {
eng::OnReset reset{[] { DayCanvasController::ReadWallet = {}; }};

// The widget paths of the layout, index = slot.
constexpr const char* kSlotPaths[::DayData::DayDataStateNum] = {
    "Canvas/Strip/Date/Time", "Canvas/Strip/Date/DayOfWeek", "Canvas/Strip/Date/Weekly",
    "Canvas/Strip/Date/Month", "Canvas/Strip/Date/Year"};
constexpr const char* kMoneyPath = "Canvas/Strip/Wallet/Money";
constexpr const char* kDebtPath = "Canvas/Strip/Wallet/Debt";

// Returns null after logging when the path or its text component is missing. DrawText checks for
// that, so an incomplete layout still shows its other texts.
eng::Text* findText(eng::Object& root, const char* path) {
    eng::Object* o = root.findChild(path);
    eng::Text* t = o ? o->getComponent<eng::Text>() : nullptr;
    if (!t) eng::Log::error(std::string("DayCanvas: no text at ") + path);
    return t;
}

} // namespace

// Without a SceneManager the action is dropped and never runs.
void DayCanvasController::Load(eng::Action successAction) {
    if (!SceneManager::Instance) {
        eng::Log::error("DayCanvasController.Load: no SceneManager");
        return;
    }
    SceneManager::Instance->Load({SceneName, SceneData::Add, std::move(successAction)});
}

void DayCanvasController::Loaded() {
    SetCanvasSortOrder(SORT_ORDER::UI);

    for (std::size_t i = 0; i < textDay.size(); ++i)
        textDay[i] = findText(object(), kSlotPaths[i]);
    textMoney = findText(object(), kMoneyPath);
    textDebt = findText(object(), kDebtPath);

    auto* manager = object().addComponent<DayCanvasManager>();
    // Until this is set, the manager skips its steps and NowTime answers with the initial date.
    manager->Controller = this;

    Data = DayCanvasData{};
    LoadToday();
    // Not saved until the first step, as a new game has nothing to keep yet.
    if (DayData.size() < static_cast<std::size_t>(::DayData::DayDataStateNum))
        DayData = DayCalendar::GetDayDataInit();
    DrawText();
}

// Starting from no date, the initial morning is filled in first and then advanced, so the first
// date saved is the afternoon of day one.
void DayCanvasController::NextTime() {
    if (DayData.size() < static_cast<std::size_t>(::DayData::DayDataStateNum))
        DayData = DayCalendar::GetDayDataInit();
    DayCalendar::Advance(DayData, Data);
    SaveToday();
}

void DayCanvasController::DrawText() {
    const auto texts = DayCalendar::StripTexts(DayData, Data);
    for (std::size_t i = 0; i < textDay.size(); ++i)
        if (textDay[i]) textDay[i]->setText(texts[i]);

    const Wallet player = ReadWallet ? ReadWallet() : Wallet{};
    // Both texts are needed, because the position of the money line depends on whether the debt
    // line is shown.
    if (textDebt && textMoney) {
        auto& moneyY = textMoney->object().rect().anchoredPosition.y;
        // The test is for non-zero rather than positive, so a debt held as a negative number, as
        // in CharacterData, also shows its line.
        if (player.Debt != 0) {
            textDebt->setText(DayCalendar::DebtText(player.Debt));
            textDebt->object().setActive(true);
            // The money line mirrors the debt line around the anchor: with the debt at y = -20,
            // money goes to y = 20. Without debt it returns to 0.
            moneyY = -textDebt->object().rect().anchoredPosition.y;
        } else {
            textDebt->object().setActive(false);
            moneyY = 0;
        }
    }
    if (textMoney) textMoney->setText(DayCalendar::MoneyText(player.Money));
}

void DayCanvasController::LoadToday() {
    DayData = DayCalendar::LoadToday().value_or(DayDate{});
}

void DayCanvasController::SaveToday() {
    DayCalendar::SaveToday(DayData);
}

void DayCanvasController::SaveToday(const DayDate& saved) {
    DayCalendar::SaveToday(saved);
}

// The date in memory has to be replaced first, because SaveToday without an argument writes that
// one.
void DayCanvasController::SaveDataLoad(const DayDate& day) {
    // A slot date too short to step through is no date; the calendar starts over instead.
    DayData = DayCalendar::OrInit(day);
    SaveToday();
}
