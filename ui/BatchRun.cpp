#include "BatchRun.h"

namespace vorn::ui {

namespace {
// "для 1 сообщения", "для 21 сообщения", "для 5 сообщений", "для 11 сообщений".
const char* MessagesAfterFor(std::int32_t n) { return n % 10 == 1 && n % 100 != 11 ? "сообщения" : "сообщений"; }
}  // namespace

wxString BatchRun::Progress() const {
    return wxString::Format(wxString::FromUTF8("сообщение %d из %d"), next_, count_);
}

wxString BatchRun::EndText() const {
    if (noMonitor_ == 0) return wxString();
    return wxString::Format(wxString::FromUTF8("Монитор не найден для %d %s из %d отправленных."), noMonitor_,
                            wxString::FromUTF8(MessagesAfterFor(noMonitor_)), next_);
}

}  // namespace vorn::ui
