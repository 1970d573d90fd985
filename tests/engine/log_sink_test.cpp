// Sinks of the engine log: every entry reaches them in order, a sink that logs is not called
// again from inside itself, and a removed sink hears nothing more.
#include "engine/base/log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LogSinkTest, EntriesReachEverySinkOnceAndALoggingSinkDoesNotRecurse) {
    eng::Log::setEcho(false);
    std::vector<std::string> first, second;
    const int a = eng::Log::addSink([&](const eng::LogEntry& e) {
        first.push_back(e.text);
        // A sink whose own work fails logs; that entry must not come back into it.
        if (e.text == "disk") eng::Log::error("the sink failed");
    });
    const int b = eng::Log::addSink([&](const eng::LogEntry& e) {
        second.push_back(std::string(eng::toString(e.level)) + ":" + e.text);
    });
    eng::Log::info("hello");
    eng::Log::warning("disk");
    EXPECT_EQ(first, (std::vector<std::string>{"hello", "disk"}));
    EXPECT_EQ(second, (std::vector<std::string>{"info:hello", "error:the sink failed", "warning:disk"}))
        << "the other sink hears the nested entry";

    eng::Log::removeSink(a);
    eng::Log::warning("later");
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(second.back(), "warning:later");
    eng::Log::removeSink(b);
    eng::Log::warning("gone");
    EXPECT_EQ(second.back(), "warning:later");
    eng::Log::setEcho(true);
}

} // namespace
