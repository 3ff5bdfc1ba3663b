#pragma once
// Every failure the tester sees is one of these, carrying the exact text to show.

#include <stdexcept>
#include <string>

namespace vorn {

class VornError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vorn
