/*
 * Keeps the count of a batch and words its progress and its end. For each message the index is
 * taken with TakeNext, the finished message goes to Count, and EndAfter then says whether the
 * batch ends. The counters filled by Count are what Progress, EndText and EndIcon read.
 */
#include "BatchRun.h"

#include <wx/defs.h>

namespace vorn::ui {

void BatchRun::Count(const PendingMessage& message) {
    if (!message.saved) return;
    const SendOutcome& outcome = message.outcome;
    if (outcome.answered)
        ++answered_;
    else if (NotAnswered(outcome))
        ++notAnswered_;
    else
        ++noMonitor_;
}

std::optional<BatchEnd> BatchRun::EndAfter(const PendingMessage& message) const {
    // A stop asked for comes before the other reasons: Escape during the last message ends the
    // batch as Escape, not Completed.
    if (stop_) return stop_;
    if (NotAnswered(message.outcome)) return BatchEnd::NotAnswered;
    // TakeNext has already moved next_ on: in a batch of 3, the last message has index 2 and
    // leaves next_ at 3.
    if (next_ >= count_) return BatchEnd::Completed;
    return std::nullopt;
}

wxString BatchRun::Progress() const {
    // For the same reason next_ serves here as the message's number counted from 1.
    return wxString::Format(wxString::FromUTF8("сообщение %d из %d: с ответом %d, без ответа %d, без монитора %d"),
                            next_, count_, answered_, notAnswered_, noMonitor_);
}

wxString BatchRun::EndText(BatchEnd why, const wxString& error) const {
    wxString reason;
    switch (why) {
        case BatchEnd::Completed: reason = wxString::FromUTF8("Пачка отправлена."); break;
        case BatchEnd::Escape: reason = wxString::FromUTF8("Пачка остановлена клавишей Esc."); break;
        case BatchEnd::NotAnswered:
            // The message it stopped at is the last one taken, counting from 1 as the title does.
            reason =
                wxString::Format(wxString::FromUTF8("Пачка остановлена: монитор не ответил на сообщение %d."), next_);
            break;
        case BatchEnd::Closed: reason = wxString::FromUTF8("Пачка остановлена закрытием окна."); break;
        case BatchEnd::Error: reason = wxString::FromUTF8("Пачка остановлена ошибкой: ") + error; break;
    }
    return reason + wxString::Format(wxString::FromUTF8("\n\nОтправлено сообщений: %d из %d\n"
                                                        "С ответом монитора: %d\n"
                                                        "Без ответа: %d\n"
                                                        "Монитор не найден: %d"),
                                     Sent(), count_, answered_, notAnswered_, noMonitor_);
}

long BatchRun::EndIcon(BatchEnd why) const {
    if (why == BatchEnd::Error) return wxICON_ERROR;
    // A message without a monitor does not end the batch, so a completed one can still need the
    // warning icon.
    if (why == BatchEnd::Completed && notAnswered_ == 0 && noMonitor_ == 0) return wxICON_INFORMATION;
    return wxICON_WARNING;
}

}  // namespace vorn::ui
