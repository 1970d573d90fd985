/*
 * Connects the goals button's widgets to the goals rules. A press asks PurposeController to open
 * or refresh its screen, while RequestCheck takes a fresh result from PurposeCheck and paints it
 * onto the button and its badge. start() does not count, so colour and badge stay as laid out
 * until RequestCheck is called.
 */
#include "goals/purpose_button.hpp"

#include "engine/base/color.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/image.hpp"
#include "engine/ui/widgets/text.hpp"
#include "goals/purpose_controller.hpp"

PurposeButton* PurposeButton::Instance = nullptr;

namespace {
eng::OnReset reset{[] { PurposeButton::Instance = nullptr; }};
} // namespace

void PurposeButton::awake() {
    Instance = this;
}

void PurposeButton::start() {
    Resolve();
    if (purposeButton) purposeButton->onClick.addListener([] { PurposeController::Load(); });
}

void PurposeButton::onDestroy() {
    // A newer button may have taken over Instance in its awake; destroying the older one must not
    // clear that pointer.
    if (Instance == this) Instance = nullptr;
}

void PurposeButton::Resolve() {
    // A layout adds components before it builds the children, so they are looked up late.
    if (!purposeButton) purposeButton = object().getComponent<eng::Button>();
    if (!purposeImage) purposeImage = object().getComponent<eng::Image>();
    if (!purposeCountImage) purposeCountImage = object().findChild("CountImage");
    if (!purposeCountText && purposeCountImage)
        purposeCountText = purposeCountImage->getComponentInChildren<eng::Text>(true);
}

// Works on a temporary PurposeCheck, so it needs no button and leaves the widgets and
// PurposeWarningDangerCnt untouched.
PurposeButton::Count PurposeButton::Evaluate() {
    const PurposeCheck::ButtonState s = PurposeCheck().CountProblems();
    return {s.count, s.state};
}

void PurposeButton::RequestCheck() {
    Resolve();
    const PurposeCheck::ButtonState s = purposeCheck.CountProblems();
    PurposeWarningDangerCnt = s.count;
    if (purposeImage)
        if (auto col = eng::Color::fromHex(PurposeCheck::ColorOf(s.state))) purposeImage->setColor(*col);
    if (purposeCountImage) purposeCountImage->setActive(s.badgeShown);
    if (purposeCountText) purposeCountText->setText(s.badgeText);
}

void PurposeButton::ChangeActive(bool flg) {
    object().setActive(flg);
}
