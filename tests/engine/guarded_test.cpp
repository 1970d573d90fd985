// Guarded calls: a failure is logged under its name and stops there.
#include "engine/base/guarded.hpp"
#include "engine/base/log.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

namespace kigyo::test {
namespace {

TEST(GuardedTest, ReportsWhetherTheCallRanAndLogsWhatStoppedIt) {
    // The log is shared by the whole process, so older entries would break the check for an empty
    // log below.
    eng::Log::clear();
    int ran = 0;
    EXPECT_TRUE(eng::guarded("counting", [&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(eng::Log::entries().empty());

    EXPECT_FALSE(eng::guarded("a std failure", [] { throw std::runtime_error("no disk"); }));
    EXPECT_TRUE(eng::Log::contains("a std failure failed: no disk", eng::LogLevel::Error));

    // An int has no what() to quote, so the entry carries a fixed text after the call's name.
    EXPECT_FALSE(eng::guarded("an odd failure", [] { throw 7; }));
    EXPECT_TRUE(eng::Log::contains("an odd failure failed: unknown exception", eng::LogLevel::Error));
    eng::Log::clear();
}

} // namespace
} // namespace kigyo::test
