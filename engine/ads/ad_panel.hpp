#pragma once
// The desktop's "video advert": a full-screen panel above every screen with a countdown and a
// close button. It survives screen changes and goes when closed.
#include "engine/core/component.hpp"

#include <functional>

namespace eng {

class Text;

class AdPanel : public Component {
public:
    static constexpr const char* CloseLabel = "広告を閉じる";
    static constexpr int SortOrder = 1000;

    // Opens a panel that plays for `seconds`; `completed` once the countdown has run out,
    // `closed` when the close button is pressed.
    static void open(float seconds, std::function<void()> completed, std::function<void()> closed);

    void update(float dt) override;

private:
    void Close();
    float remaining_ = 0;
    bool completed_ = false;
    Text* countdown_ = nullptr;
    std::function<void()> onCompleted_;
    std::function<void()> onClosed_;
};

} // namespace eng
