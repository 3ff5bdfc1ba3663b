#include "BatchRun.h"

namespace vorn::ui {

namespace {
// After "для" and "из" a count takes the singular where it ends in 1 but not in 11:
// "для 1 сообщения", "для 21 сообщения", "для 5 сообщений", "для 11 сообщений".
bool TakesSingular(std::int32_t n) { return n % 10 == 1 && n % 100 != 11; }
}  // namespace

wxString BatchRun::Progress() const {
    return wxString::Format(wxString::FromUTF8("сообщение %d из %d"), next_, count_);
}

wxString BatchRun::EndText() const {
    if (noMonitor_ == 0) return wxString();
    return wxString::Format(wxString::FromUTF8("Монитор не найден для %d %s из %d %s."), noMonitor_,
                            wxString::FromUTF8(TakesSingular(noMonitor_) ? "сообщения" : "сообщений"), next_,
                            wxString::FromUTF8(TakesSingular(next_) ? "отправленного" : "отправленных"));
}

}  // namespace vorn::ui
