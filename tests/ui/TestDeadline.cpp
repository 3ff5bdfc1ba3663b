/*
 * A watcher thread sleeps on a condition variable while the test listener records, under one
 * mutex, which test runs and since when. Start, end and destruction each wake it to look again. A
 * test still running past its limit is named on standard error and the process ends.
 */
#include "TestDeadline.h"

#include <cstdio>
#include <cstdlib>

namespace vorn::test {

TestDeadline::TestDeadline(std::chrono::seconds limit) : limit_(limit), watcher_([this] { Watch(); }) {}

TestDeadline::~TestDeadline() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_one();
    watcher_.join();
}

void TestDeadline::OnTestStart(const testing::TestInfo& test) {
    {
        const std::lock_guard lock(mutex_);
        running_ = std::string(test.test_suite_name()) + "." + test.name();
        started_ = std::chrono::steady_clock::now();
    }
    changed_.notify_one();
}

void TestDeadline::OnTestEnd(const testing::TestInfo&) {
    {
        const std::lock_guard lock(mutex_);
        running_.clear();
    }
    changed_.notify_one();
}

void TestDeadline::Watch() {
    std::unique_lock lock(mutex_);
    while (!ending_) {
        if (running_.empty()) {
            changed_.wait(lock);
            continue;
        }
        const std::string test = running_;
        // False only when the time is up with the same name still in running_; a wake for the next
        // test loops and reads its own start.
        if (changed_.wait_until(lock, started_ + limit_, [&] { return ending_ || running_ != test; })) continue;
        // The test's own thread is stuck: nothing but ending the process ends it.
        std::fprintf(stderr, "[  FAILED  ] %s did not end within %lld s: a wait that never returned\n", test.c_str(),
                     static_cast<long long>(limit_.count()));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
}

}  // namespace vorn::test
