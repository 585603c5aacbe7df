// The save writer thread: a FIFO of (file, text) jobs, newest-per-file wins, results per file.
#include "save/SaveWriter.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "core/Trace.h"
#include "sys/File.h"
#include "sys/FileSystem.h"
#include "sys/Path.h"

namespace {
struct Job {
    std::string file;
    std::string text;
    std::uint64_t ticket;
};

struct FileResult {
    std::uint64_t doneUpTo = 0;  // every write of this file with a ticket up to this one is settled
    bool ok = true;              // how the last written one went
};

struct Writer {
    std::mutex mutex;
    std::condition_variable work, settled;
    std::deque<Job> queue;
    std::map<std::string, FileResult> results;
    std::uint64_t nextTicket = 1;
    bool running = false;  // the thread exists (in this process)
    bool busy = false;     // a job is being written
};

Writer* writer = nullptr;  // never destroyed: slots flush during static teardown

Writer& W() {
    static std::once_flag made;
    std::call_once(made, [] { writer = new Writer; });
    return *writer;
}

bool newerQueued(const Writer& w, const std::string& file) {
    for (const Job& job : w.queue)
        if (job.file == file) return true;
    return false;
}

// Any failure (a disk error, memory running out) fails this write alone: the thread goes on with the
// next one, and the slot writes its data again at its next flush.
bool write(const Job& job) {
    try {
        FileSystem::createDirectory(Path::directory(job.file));
        File::saveContent(job.file, job.text);
        return true;
    } catch (const std::exception& e) {
        trace("save slot not written: " + std::string(e.what()));
        return false;
    }
}

void run() {
    Writer& w = W();
    std::unique_lock lock(w.mutex);
    for (;;) {
        w.work.wait(lock, [&] { return !w.queue.empty(); });
        Job job = std::move(w.queue.front());
        w.queue.pop_front();
        if (newerQueued(w, job.file)) continue;  // the newer text settles this ticket too
        w.busy = true;
        lock.unlock();
        const bool ok = write(job);
        lock.lock();
        w.busy = false;
        w.results[job.file] = FileResult{job.ticket, ok};
        w.settled.notify_all();
    }
}

// Around fork: the child has no writer thread and must not write the parent's queue. It starts
// afresh: the copied condition variables still count the parent thread as a waiter.
void beforeFork() { W().mutex.lock(); }
void afterForkParent() { W().mutex.unlock(); }
void afterForkChild() {
    Writer* fresh = new Writer;
    fresh->nextTicket = writer->nextTicket;
    fresh->results = writer->results;
    writer = fresh;  // the parent's copy stays locked and unused
}

void ensureRunning(Writer& w) {
    static std::once_flag forkHandlers;
    std::call_once(forkHandlers, [] { pthread_atfork(beforeFork, afterForkParent, afterForkChild); });
    if (w.running) return;
    w.running = true;
    std::thread(run).detach();
}
}  // namespace

std::uint64_t SaveWriter::queue(const std::string& file, std::string text) {
    Writer& w = W();
    std::lock_guard lock(w.mutex);
    ensureRunning(w);
    const std::uint64_t ticket = w.nextTicket++;
    w.queue.push_back(Job{file, std::move(text), ticket});
    w.work.notify_one();
    return ticket;
}

bool SaveWriter::wait(const std::string& file, std::uint64_t ticket) {
    Writer& w = W();
    std::unique_lock lock(w.mutex);
    w.settled.wait(lock, [&] { return w.results[file].doneUpTo >= ticket || !w.running; });
    return w.results[file].doneUpTo >= ticket && w.results[file].ok;
}

bool SaveWriter::failed(const std::string& file, std::uint64_t ticket) {
    Writer& w = W();
    std::lock_guard lock(w.mutex);
    const auto it = w.results.find(file);
    return it != w.results.end() && it->second.doneUpTo >= ticket && !it->second.ok;
}

void SaveWriter::waitAll() {
    Writer& w = W();
    std::unique_lock lock(w.mutex);
    w.settled.wait(lock, [&] { return (w.queue.empty() && !w.busy) || !w.running; });
}
