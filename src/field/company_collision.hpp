#pragma once
// The company building on the town map: closed until the company is founded, then the way to
// the company floor.
#include "engine/component.hpp"

class CompanyCollision : public eng::Component {
public:
    static constexpr const char* ClosedText = "まだ中には\n入れないようだ・・・。";
    void RequestEnterEvent();
};
