/*
 * Sorts an errno value into the reasons the tool tells apart, keeping the system's text beside it.
 */
#include "WriteFailure.h"

#include <cerrno>
#include <cstring>

namespace vorn {

// The code is passed in, so the caller must take errno before another call can change it. A code
// not listed stays Other, leaving the text to explain it.
WriteFailure SystemWriteFailure(int code) {
    WriteFailure failure{WriteReason::Other, std::strerror(code)};
    switch (code) {
        case EACCES:
        case EPERM: failure.reason = WriteReason::NoPermission; break;
        case EROFS: failure.reason = WriteReason::ReadOnlyFile; break;
        case ENOSPC:
        case EDQUOT: failure.reason = WriteReason::DiskFull; break;
        case ENOENT:
        case ENOTDIR:
        case ESTALE: failure.reason = WriteReason::FolderGone; break;
        case EBUSY:
        case ETXTBSY: failure.reason = WriteReason::InUse; break;
        case EILSEQ: failure.reason = WriteReason::NotInFileEncoding; break;
        default: break;
    }
    return failure;
}

}  // namespace vorn
