#pragma once
// Count box texts that are no positive number: a batch of them sends and saves nothing.

#include <string>
#include <vector>

namespace vorn::test {

inline const std::vector<std::string> kCountsThatSendNothing{"", " ", "0", "-2", "+0", "two", "2x"};

}  // namespace vorn::test
