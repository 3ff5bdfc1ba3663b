#pragma once
// A write to the settings file that failed: the message the tool has always shown
// ("Unable to write to .\VornSender.ini"), and beside it why and the file's full path,
// so that a tester knows what to mend.

#include <string>
#include <utility>

#include "VornError.h"
#include "WriteFailure.h"

namespace vorn {

class FileWriteError : public VornError {
public:
    FileWriteError(const std::string& message, WriteFailure failure, std::string fullPath)
        : VornError(message), failure_(std::move(failure)), fullPath_(std::move(fullPath)) {}

    const WriteFailure& Failure() const { return failure_; }
    const std::string& FullPath() const { return fullPath_; }

private:
    WriteFailure failure_;
    std::string fullPath_;
};

}  // namespace vorn
