/*
 * Raises the canvas while the component is enabled and runs an endless routine that animates the
 * text; disabling cancels it and restores the sort order saved on enabling.
 */
#include "ui/preparation_advertisement_panel.hpp"

#include "engine/ui/canvas.hpp"
#include "engine/ui/widgets/text.hpp"

#include <string>

void PreparationAdvertisementPanel::onEnable() {
    if (canvas) {
        defaultCanvasSort = canvas->sortOrder();
        canvas->setSortOrder(RaisedSortOrder);
    }
    routine_ = startRoutine(TextRoutine(), "PreparationAdvertisement.Text");
}

void PreparationAdvertisementPanel::onDisable() {
    cancelRoutine(routine_);
    if (canvas) canvas->setSortOrder(defaultCanvasSort);
}

eng::Routine PreparationAdvertisementPanel::TextRoutine() {
    for (;;) {
        // Starting again from the bare text drops the dots, so one cycle lasts 4 × 0.75 = 3 s.
        std::string shown = AdvertisementText;
        if (text) text->setText(shown);
        co_await eng::seconds(TextUpdateWaitTime);
        for (int i = 0; i < 3; ++i) {
            shown += "・";
            if (text) text->setText(shown);
            co_await eng::seconds(TextUpdateWaitTime);
        }
    }
}
