#include "app/WorkerThread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

namespace {

const QEvent::Type kCallsWaiting = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

WorkerThread::WorkerThread(QObject* parent) : QObject(parent) {}

WorkerThread::~WorkerThread()
{
    Wait();
}

void WorkerThread::Start(std::function<void()> body)
{
    Wait();
    {
        std::lock_guard lock(Mutex);
        Running = true;
    }
    Thread = std::thread([this, body = std::move(body)] {
        try {
            body();
        } catch (...) {
            // A worker owns nothing that an exception could leave behind; it just ends.
        }
        std::lock_guard lock(Mutex);
        Running = false;
        Changed.notify_all();
    });
}

bool WorkerThread::IsRunning() const
{
    std::lock_guard lock(Mutex);
    return Running;
}

void WorkerThread::CallOnOwnerThread(const std::function<void()>& call)
{
    if (QThread::currentThread() == thread()) {
        call();
        return;
    }
    PendingCall pending{&call};
    std::unique_lock lock(Mutex);
    Pending.push_back(&pending);
    Changed.notify_all();
    QCoreApplication::postEvent(this, new QEvent(kCallsWaiting));
    Changed.wait(lock, [&] { return pending.Done; });
}

void WorkerThread::Wait()
{
    if (!Thread.joinable())
        return;
    for (;;) {
        RunPendingCalls();
        std::unique_lock lock(Mutex);
        Changed.wait(lock, [this] { return !Running || !Pending.empty(); });
        if (!Running && Pending.empty())
            break;
    }
    Thread.join();
}

void WorkerThread::customEvent(QEvent* event)
{
    if (event->type() == kCallsWaiting)
        RunPendingCalls();
}

void WorkerThread::RunPendingCalls()
{
    // Only the calls waiting now: a worker that hands over call after call must not keep
    // this thread from its own events.
    std::deque<PendingCall*> calls;
    {
        std::lock_guard lock(Mutex);
        calls.swap(Pending);
    }
    for (PendingCall* pending : calls) {
        try {
            (*pending->Call)();
        } catch (...) {
            // The call's own business; the worker must still be released.
        }
        std::lock_guard lock(Mutex);
        pending->Done = true;
        Changed.notify_all();
    }
}
