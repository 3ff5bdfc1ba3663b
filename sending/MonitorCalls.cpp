/*
 * Runs the call on a copy of the outcome, stored once it returns.
 */
#include "MonitorCalls.h"

namespace vorn {

void CallsInPlace::Start(Call call, const SendOutcome& outcome) {
    SendOutcome outcomeOfCall = outcome;
    call(link_, outcomeOfCall);
    ended_ = outcomeOfCall;
}

}  // namespace vorn
