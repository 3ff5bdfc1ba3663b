// The window's batch without a window: how it counts its messages and says why it ended.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BatchRun.h"

namespace vorn::ui {
namespace {

// A batch is driven as the window drives it: each message counted as it ends, and ended by
// a stop asked for, the first message the monitor did not answer, or its last message. The
// end box says why and how many were sent, answered, not answered and without a monitor.
TEST(BatchRunTest, EndSaysWhyAndCountsEveryMessageSent) {
    struct Case {
        const char* name;
        std::int32_t count;
        // One letter a message, as each ends: answered, not answered ('n'), no monitor ('0'),
        // or given up before its record was saved ('g').
        std::string messages;
        std::optional<BatchEnd> stopAsked;  // with the last message under way
        BatchEnd end;
        const char* reason;
        std::int32_t sent, answered, notAnswered, noMonitor;
        long icon;
    };
    const std::vector<Case> cases{
        {"all answered", 3, "aaa", {}, BatchEnd::Completed, "Пачка отправлена.", 3, 3, 0, 0, wxICON_INFORMATION},
        {"monitor killed in a call",
         300,
         std::string(223, 'a') + "n",
         {},
         BatchEnd::NotAnswered,
         "Пачка остановлена: монитор не ответил на сообщение 224.",
         224,
         223,
         1,
         0,
         wxICON_WARNING},
        {"no monitor stops nothing",
         4,
         "a00a",
         {},
         BatchEnd::Completed,
         "Пачка отправлена.",
         4,
         2,
         0,
         2,
         wxICON_WARNING},
        {"Escape", 10000, "aaaaa", BatchEnd::Escape, BatchEnd::Escape, "Пачка остановлена клавишей Esc.", 5, 5, 0, 0,
         wxICON_WARNING},
        {"Escape gives up a wait", 10000, "aan", BatchEnd::Escape, BatchEnd::Escape, "Пачка остановлена клавишей Esc.",
         3, 2, 1, 0, wxICON_WARNING},
        {"close during a lookup", 10, "aag", BatchEnd::Closed, BatchEnd::Closed, "Пачка остановлена закрытием окна.", 2,
         2, 0, 0, wxICON_WARNING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchRun batch(c.count);
        std::optional<BatchEnd> end;
        for (std::size_t i = 0; i < c.messages.size() && !end; ++i) {
            PendingMessage message;
            message.outcome.messageIndex = batch.TakeNext();
            const char kind = c.messages[i];
            message.saved = kind != 'g';
            message.outcome.handle = kind == '0' ? 0 : 7;
            message.outcome.answered = kind == 'a';
            message.outcome.givenUp = kind == 'g';
            if (i + 1 == c.messages.size() && c.stopAsked) batch.Stop(*c.stopAsked);
            EXPECT_TRUE(batch.Progress().utf8_string().starts_with("сообщение " + std::to_string(i + 1) + " из "));
            batch.Count(message);
            end = batch.EndAfter(message);
            EXPECT_EQ(end.has_value(), i + 1 == c.messages.size()) << "after message " << i + 1;
        }
        ASSERT_EQ(end, c.end);
        EXPECT_EQ(batch.EndText(*end).utf8_string(),
                  std::string(c.reason) + "\n\nОтправлено сообщений: " + std::to_string(c.sent) + " из " +
                      std::to_string(c.count) + "\nС ответом монитора: " + std::to_string(c.answered) +
                      "\nБез ответа: " + std::to_string(c.notAnswered) +
                      "\nМонитор не найден: " + std::to_string(c.noMonitor));
        EXPECT_EQ(batch.EndIcon(*end), c.icon);
    }

    BatchRun failed(10);
    failed.TakeNext();
    EXPECT_EQ(failed.Progress().utf8_string(), "сообщение 1 из 10: с ответом 0, без ответа 0, без монитора 0");
    EXPECT_EQ(failed.EndText(BatchEnd::Error, wxS("Unable to write to ./VornSender.ini.")).utf8_string(),
              "Пачка остановлена ошибкой: Unable to write to ./VornSender.ini.\n\nОтправлено сообщений: 0 из 10\n"
              "С ответом монитора: 0\nБез ответа: 0\nМонитор не найден: 0");
    EXPECT_EQ(failed.EndIcon(BatchEnd::Error), wxICON_ERROR);
}

}  // namespace
}  // namespace vorn::ui
