#pragma once
// A window test that never ends (a key's handler in an endless loop, a wait inside a loop
// of the toolkit's that never returns) fails at its own deadline, named, with the process
// ended there, instead of being killed by the test command's time-out with no word of
// which test it was.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace vorn::test {

class TestDeadline final : public testing::EmptyTestEventListener {
public:
    explicit TestDeadline(std::chrono::seconds limit);
    ~TestDeadline() override;

    void OnTestStart(const testing::TestInfo& test) override;
    void OnTestEnd(const testing::TestInfo& test) override;

private:
    void Watch();

    const std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string running_;  // empty between tests
    std::chrono::steady_clock::time_point started_;
    bool ending_ = false;
    std::thread watcher_;
};

}  // namespace vorn::test
