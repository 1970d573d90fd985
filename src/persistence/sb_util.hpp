#pragma once
// Building texts from parts with one allocation.
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// A text buffer with an explicit capacity that grows by doubling.
class StringBuffer {
public:
    explicit StringBuffer(std::size_t capacity);

    std::size_t Capacity() const { return capacity_; }
    std::size_t Length() const { return text_.size(); }
    StringBuffer& Append(std::string_view part);
    const std::string& ToString() const& { return text_; }
    std::string ToString() && { return std::move(text_); }

private:
    std::string text_;
    std::size_t capacity_;
};

// String-builder helpers ("SB").
class SBUtil {
public:
    // The parts joined in order, built in a buffer sized for their total length.
    static std::string CreateString(std::initializer_list<std::string_view> parts);
    static std::string CreateString(std::span<const std::string> parts);
    // An empty buffer whose capacity is the smallest power of two >= length, and at least 2.
    static StringBuffer CreateSB(int length);
    // The same rule for lengths beyond int.
    static std::size_t CapacityFor(std::size_t length);
};
