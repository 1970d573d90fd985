#pragma once
// A drawing and input layer. Every screen has a child object "Canvas" with one; the widgets
// below it are drawn in ascending sortOrder (ties: the later created canvas on top) and input
// goes to the topmost widget first.
#include "engine/core/component.hpp"

#include <cstdint>

namespace eng {

class Canvas : public Component {
public:
    Canvas();
    Canvas* asCanvas() override { return this; }
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }
    // Creation sequence number: the tie-break of equal sort orders.
    std::uint64_t serial() const { return serial_; }

private:
    int sortOrder_ = 0;
    std::uint64_t serial_;
};

} // namespace eng
