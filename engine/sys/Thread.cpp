// Loader bookkeeping: a count of running loaders and a condition to wait for none.
#include "sys/Thread.h"

#include <condition_variable>
#include <mutex>

namespace {
std::mutex loaderMutex;
std::condition_variable loadersDone;
int runningLoaders = 0;
}  // namespace

std::shared_ptr<Thread> Thread::createLoader(std::function<void()> fn) {
    {
        std::lock_guard lock(loaderMutex);
        ++runningLoaders;
    }
    return create([fn = std::move(fn)] {
        struct Done {
            ~Done() {  // also when fn throws
                std::lock_guard lock(loaderMutex);
                --runningLoaders;
                loadersDone.notify_all();
            }
        } done;
        fn();
    });
}

void Thread::waitForLoaders() {
    std::unique_lock lock(loaderMutex);
    loadersDone.wait(lock, [] { return runningLoaders == 0; });
}
