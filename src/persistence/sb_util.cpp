/*
 * Joins text parts in a buffer that grows to powers of two. Both CreateString overloads go through
 * join, which adds up the lengths first so that no Append has to grow the buffer.
 */
#include "persistence/sb_util.hpp"

#include <algorithm>
#include <bit>
#include <limits>

StringBuffer::StringBuffer(std::size_t capacity) : capacity_(capacity) {
    text_.reserve(capacity_);
}

StringBuffer& StringBuffer::Append(std::string_view part) {
    const std::size_t needed = text_.size() + part.size();
    // Grows straight to the power of two that holds the needed length: from capacity 4, needing 5
    // gives 8 and needing 20 gives 32.
    if (needed > capacity_) {
        capacity_ = SBUtil::CapacityFor(needed);
        text_.reserve(capacity_);
    }
    text_.append(part);
    return *this;
}

std::size_t SBUtil::CapacityFor(std::size_t length) {
    // Lengths 0 and 1 give 2, 5 gives 8, and 8 stays 8.
    return std::bit_ceil(std::max<std::size_t>(length, 2));
}

StringBuffer SBUtil::CreateSB(int length) {
    // A negative length counts as 0; the cast alone would turn it into a huge size.
    return StringBuffer(CapacityFor(length < 0 ? 0 : static_cast<std::size_t>(length)));
}

namespace {
template <class Parts>
std::string join(const Parts& parts) {
    std::size_t total = 0;
    for (const auto& p : parts)
        total += std::string_view(p).size();
    StringBuffer sb(SBUtil::CapacityFor(total));
    for (const auto& p : parts)
        sb.Append(p);
    return std::move(sb).ToString();
}
} // namespace

std::string SBUtil::CreateString(std::initializer_list<std::string_view> parts) {
    return join(parts);
}

std::string SBUtil::CreateString(std::span<const std::string> parts) {
    return join(parts);
}
