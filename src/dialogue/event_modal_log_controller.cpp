/*
 * Fills the back-log window with one row per entry of the open character layer's log. Loaded
 * copies the queue into logArray, wires the close button, then walks the copy in pairs, name first
 * and speech second, cloning the row template for each pair and sizing it to its text. Scrolling
 * comes last, as it depends on the finished row heights.
 */
#include "dialogue/event_modal_log_controller.hpp"

#include "dialogue/dialogue_screens.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/scroll_list.hpp"
#include "engine/ui/widgets/text.hpp"

namespace {

// Null when the row has fewer children, so the caller can skip a template that does not fit.
eng::Text* textOf(eng::Object& row, std::size_t child) {
    return child < row.children().size() ? row.children()[child]->getComponent<eng::Text>() : nullptr;
}

// Breaks are dropped without a space: "AB\nCD" becomes "ABCD", and the log wraps the text anew.
std::string withoutLineBreaks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '\n') out += c;
    return out;
}

} // namespace

void EventModalLogController::Load() {
    DialogueScreens::Open(SceneName);
}

void EventModalLogController::Loaded() {
    SetCanvasSortOrder(SORT_ORDER::Modal);
    const auto& log = EventCharacterModalController::LogQueueData;
    logArray.assign(log.begin(), log.end());

    content = object().findChild("Canvas/Scroll");
    scrollRect = content ? content->getComponent<eng::ScrollList>() : nullptr;
    if (eng::Object* o = object().findChild("Canvas/FinishButton"))
        finishButton = o->getComponent<eng::Button>();
    // Wired before the early returns below, so the window can still be closed without rows.
    if (finishButton) finishButton->onClick.addListener([] { DialogueScreens::Close(SceneName); });

    const auto rowTemplate = DialogueScreens::Template(SceneName, eventLogTextObj);
    if (!content || !rowTemplate) return;
    // With five entries i takes 0 and 2; an unpaired last string is left out.
    for (std::size_t i = 0; i + 1 < logArray.size(); i += 2) {
        eng::Object* row = DialogueScreens::Instantiate(*rowTemplate, content);
        if (!row) return;
        eng::Text* name = textOf(*row, 0);
        eng::Text* speech = textOf(*row, 1);
        if (!name || !speech) continue;
        name->setText(logArray[i]);
        speech->setText(withoutLineBreaks(logArray[i + 1]));
        // The row grows by one name line and as many lines as the speech takes at full width.
        row->rect().size = {EventLogTextWidthSize, DefaultHeightSize};
        // A speech of three lines gives 50 * (1 + 3) = 200.
        const float height = DefaultHeightSize * float(1 + speech->lineCount());
        row->rect().size = {EventLogTextWidthSize, height};
        // The name's lower edge sits (row height - 50) above the row's bottom: a top strip of 50.
        eng::RectTransform& nameRect = row->children()[0]->rect();
        nameRect.anchorMin = {0, 0};
        nameRect.anchorMax = {1, 0};
        nameRect.pivot = {0.5f, 0};
        nameRect.size = {0, DefaultHeightSize};
        nameRect.anchoredPosition = {0, 0};
    }
    if (scrollRect) {
        scrollRect->relayout();
        scrollRect->scrollToEnd();
    }
}
