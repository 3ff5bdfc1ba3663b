#include "MonitorThread.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vorn {

struct MonitorThread::Worker {
    Worker(LinkOpener open, std::function<void()> whenEnded) : openLink(std::move(open)), ended(std::move(whenEnded)) {}

    std::mutex mutex;
    std::condition_variable callStarted;
    std::condition_variable callEnded;
    LinkOpener openLink;
    std::function<void()> ended;
    Call call;            // the call to start, until the thread takes it
    SendOutcome outcome;  // its outcome, given to it and then filled in
    bool running = false;
    bool done = false;
    bool left = false;  // by its owner: the thread ends after the call under way
    std::thread thread;

    // The thread's loop: each call as it comes, on a link opened here and used only here.
    void Run() {
        std::unique_ptr<MonitorLink> link;
        std::unique_lock lock(mutex);
        for (;;) {
            callStarted.wait(lock, [&] { return left || call; });
            if (left) return;
            const Call now = std::move(call);
            call = nullptr;
            SendOutcome outcomeOfCall = outcome;
            running = true;
            lock.unlock();
            try {
                if (!link) link = openLink();
                if (link) now(*link, outcomeOfCall);
            } catch (...) {
                // A link that fails in any way gave no answer, which the outcome says already.
            }
            lock.lock();
            running = false;
            if (left) return;
            outcome = outcomeOfCall;
            done = true;
            callEnded.notify_all();
            ended();  // under the lock, so that GiveUp returns only once it is through
        }
    }
};

MonitorThread::MonitorThread(LinkOpener openLink, std::function<void()> ended)
    : openLink_(std::move(openLink)), ended_(std::move(ended)) {}

MonitorThread::~MonitorThread() { GiveUp(); }

void MonitorThread::Start(Call call, const SendOutcome& outcome) {
    if (!worker_) {
        worker_ = std::make_shared<Worker>(openLink_, ended_);
        worker_->thread = std::thread([worker = worker_] { worker->Run(); });
    }
    const std::lock_guard lock(worker_->mutex);
    worker_->call = std::move(call);
    worker_->outcome = outcome;
    worker_->done = false;
    worker_->callStarted.notify_one();
}

std::optional<SendOutcome> MonitorThread::Ended() {
    if (!worker_) return std::nullopt;
    const std::lock_guard lock(worker_->mutex);
    if (!worker_->done) return std::nullopt;
    return worker_->outcome;
}

bool MonitorThread::Wait(std::optional<std::chrono::milliseconds> patience) {
    if (!worker_) return true;
    std::unique_lock lock(worker_->mutex);
    const auto ended = [&] { return worker_->done; };
    if (!patience) {
        worker_->callEnded.wait(lock, ended);
        return true;
    }
    return worker_->callEnded.wait_for(lock, *patience, ended);
}

// An idle thread is let go and waited for; one still in a call is left to it.
void MonitorThread::GiveUp() {
    if (!worker_) return;
    const std::shared_ptr<Worker> worker = std::move(worker_);
    bool inCall = false;
    {
        const std::lock_guard lock(worker->mutex);
        worker->left = true;
        inCall = worker->running;
        worker->callStarted.notify_one();
    }
    if (inCall)
        worker->thread.detach();
    else
        worker->thread.join();
}

}  // namespace vorn
