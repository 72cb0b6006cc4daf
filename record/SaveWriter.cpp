/*
 * Hands finished saves from the game's thread to one background thread through a mutex-guarded
 * queue. Write either queues a save or, with background writes off, performs it on the caller's
 * thread. The writer thread starts with the first queued save, takes jobs from the front, writes
 * them with the lock released and keeps the reasons of failures until they are collected. Waiting
 * callers sleep until the queue is empty and no write is in progress.
 */
#include "record/SaveWriter.h"

#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "record/IOHelper.h"

namespace SaveWriter {
namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

struct Job {
    std::string fileName, json;
};

class Writer {
public:
    ~Writer() {
        // Whatever is still queued at exit is written before the thread goes.
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set under the lock so that Run cannot test its condition, miss the change and then
            // sleep through the notification.
            stopping_ = true;
        }
        wake_.notify_all();
        // A forked child has the handle but not the thread: joining there would never return.
        if (thread_.joinable() && ::getpid() == threadOwner_) thread_.join();
        else if (thread_.joinable()) thread_.detach();
    }

    void Queue(const std::string& fileName, std::string json) {
        std::unique_lock<std::mutex> lock(mutex_);
        // Only the last queued job is compared, which keeps the order between files: with A, B
        // queued, a new A is appended, and a further A replaces that one. A job already being
        // written has left the queue, so it is never altered.
        if (!queue_.empty() && queue_.back().fileName == fileName) queue_.back().json = std::move(json);
        else queue_.push_back(Job{fileName, std::move(json)});
        if (!thread_.joinable()) {
            threadOwner_ = ::getpid();
            thread_ = std::thread([this] { Run(); });
        }
        lock.unlock();
        wake_.notify_all();
    }

    void Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        // Both conditions are needed, because a job leaves the queue before it is written: an
        // empty queue alone could still mean an unfinished write.
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }

    std::vector<std::string> TakeFailures() {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::exchange(failures_, {});
    }

    bool background = kThreads;  // main thread only

private:
    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Reached with an empty queue only when stopping, so a stop request still drains every
            // remaining job first.
            if (queue_.empty()) return;  // stopping, nothing left
            Job job = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            // The lock is released during the disk write so that Queue never waits for it; job is
            // a local copy that no other thread sees.
            lock.unlock();
            std::string error;
            const bool ok = IOHelper::SetJsonText(job.fileName, job.json, &error);
            lock.lock();
            busy_ = false;
            // Recorded before the idle notification and under the same lock, so a caller that
            // waits and then takes the failures finds this one.
            if (!ok) failures_.push_back(std::move(error));
            if (queue_.empty()) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    std::vector<std::string> failures_;
    bool busy_ = false, stopping_ = false;
    std::thread thread_;
    pid_t threadOwner_ = 0;
};

Writer& TheWriter() {
    static Writer writer;
    return writer;
}

}  // namespace

std::optional<std::string> Write(const std::string& fileName, std::string json) {
    Writer& writer = TheWriter();
    if (writer.background) {
        writer.Queue(fileName, std::move(json));
        // Here an empty result means accepted, not written; a later failure shows up only through
        // TakeFailures.
        return std::nullopt;
    }
    std::string error;
    if (IOHelper::SetJsonText(fileName, json, &error)) return std::nullopt;
    return error;
}

void WaitForPendingSaves() { TheWriter().Wait(); }

std::vector<std::string> TakeFailures() { return TheWriter().TakeFailures(); }

void SetBackground(bool on) {
    on = on && kThreads;  // no threads in the page
    Writer& writer = TheWriter();
    // Switching off: what was queued goes first, so the order holds.
    if (!on) writer.Wait();
    writer.background = on;
}

bool Background() { return TheWriter().background; }

}  // namespace SaveWriter
