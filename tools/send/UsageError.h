#pragma once
// What vorn-send cannot take as given, from its command line or its data file: exit
// code 2, with a hint at the usage.

#include "VornError.h"

namespace vorn::send {

class UsageError : public VornError {
public:
    using VornError::VornError;
};

}  // namespace vorn::send
