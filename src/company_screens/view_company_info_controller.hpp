#pragma once
// The company information screen "ViewCompanyInfomation", opened from the company menu: the
// monthly balance, the head count by role, the partners and one line of advice from the staff,
// rebuilt at every showing. "Information" misspelt, as the screen's name.
#include "company/company_infomation.hpp"
#include "frame/scene_controller.hpp"

#include <string>
#include <vector>

namespace eng {
class Text;
}

class ViewCompanyInfoController : public SceneController {
public:
    static constexpr const char* MyName = "ViewCompanyInfomation";

    eng::Text* pay = nullptr;
    eng::Text* employee = nullptr;
    eng::Text* suppliers = nullptr;
    eng::Text* tweet = nullptr;

    // The live facts the screen's rules read.
    static CompanyInfomation::Facts LiveFacts();
    // The open partners' names, one a line.
    static std::string SuppliersText();

    void Loaded() override;
    void onEnable() override;
    void onDisable() override;
    // Fills the screen (SetViewCompanyContent.Initialize).
    void Initialize();
    // Shows one candidate line, chosen uniformly.
    void TweetCheck(const CompanyInfomation::Facts& facts);

private:
    bool loaded_ = false;
};
