#pragma once
// Base of the three builders of the item screen (buying, returning, using): each makes one
// button per item from the template and says what its description and its action are.
#include "engine/base/action.hpp"
#include "engine/base/color.hpp"
#include "engine/base/json.hpp"
#include "engine/core/handle.hpp"
#include "items/item_name.hpp"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Object;
class Text;
} // namespace eng
class ItemManager;
class ItemScrollController;

class ItemScrollBase {
public:
    // The colour of an unselected button.
    static constexpr eng::Color SelectColor = eng::Color::white();

    // One button of the list and what pressing it a second time does.
    struct Entry {
        ItemName item;
        eng::Object* button = nullptr;
        std::string description;
        eng::Action action;
        // The extra text shown after the description (read again at every refresh).
        std::function<std::string()> extra;
    };

    virtual ~ItemScrollBase() = default;

    // Run when the list has nothing left to offer (the screen closes).
    eng::Action finishAction;
    // The screen the buttons belong to (descriptions are refreshed through it).
    eng::Handle<ItemScrollController> screen;
    // A press is being handled: further presses wait until its dialog has appeared.
    bool dialogLoadedFlg = false;

    // The extra text of a button; the base has none.
    virtual std::function<std::string()> GetPossessionItenNum(const ItemName& item);
    // Builds the buttons into `container` from the button template.
    virtual std::vector<Entry> CreateItem(const eng::Json& buttonTemplate, eng::Object& container) = 0;

    // Copies the template into the container; its child "ItemName" shows `name`, "Num" `num`.
    static eng::Object* CreateButton(const eng::Json& buttonTemplate, eng::Object& container,
                                     const std::string& name, const std::string& num);
    static void SetNum(eng::Object& button, const std::string& num);
    // `format` with "{0}" replaced by `value`.
    static std::string Format(const std::string& format, int value);
    // The price as the lists show it: "5,000円".
    static std::string PriceText(int price);
    // The live item manager (the item screen is only opened on the game screen).
    static ItemManager* Items();

protected:
    // Shows a message; presses are let in again as soon as it has appeared.
    void ShowDialog(std::string text, eng::Action dismissed = {});
    // Takes the press unless one is already being handled.
    bool TakePress();
    void RefreshInfomation() const;
    void ClearInfomation() const;
    // After a purchase or a return: the money redrawn, the description refreshed, the goals
    // asked again and `suffix` told after the item's name. When the item leaves the list
    // (`gone`) its button is unpressable at once and hidden, then `whenGone` runs, once the
    // message is dismissed.
    void Traded(const ItemName& item, eng::Object* button, bool gone, const char* suffix,
                eng::Action whenGone);
    static void DisableButton(eng::Object* button);
};
