#pragma once
// Tests that need a session bus. Without one they are skipped on a developer's
// machine, but fail where VORN_REQUIRE_BUS=1 says a bus was started for them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "MonitorStart.h"
#include "TempFolder.h"

namespace vorn::test {

class BusTest : public testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
        const char* required = std::getenv("VORN_REQUIRE_BUS");
        if (required && std::string(required) == "1")
            FAIL() << "VORN_REQUIRE_BUS=1 but DBUS_SESSION_BUS_ADDRESS is not set";
        GTEST_SKIP() << "no session bus (DBUS_SESSION_BUS_ADDRESS is not set)";
    }

    TempFolder folder_;
};

// The fixture of the tests that run against the platform's own monitor.
using MonitorTest = BusTest;

// Sets or unsets one environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    ~ScopedEnv() { Set(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value)
            ::setenv(name_.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }

    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace vorn::test
