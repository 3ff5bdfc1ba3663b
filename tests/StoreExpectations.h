#pragma once
// What the tests ask of the settings file: a value as the store reads it, and an error
// with the system's exact message.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "SettingsStore.h"
#include "VornError.h"

namespace vorn::test {

// The value in the tool's settings file in the current folder, or "<missing>".
inline std::string Stored(std::string_view section, std::string_view key) {
    return OpenSettingsStore().ReadString(section, key, "<missing>");
}

// Runs `action`, which must stop with a VornError saying `message`.
inline void ExpectVornError(const std::function<void()>& action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "no error; expected \"" << message << '"';
    } catch (const VornError& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

}  // namespace vorn::test
