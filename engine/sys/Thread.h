// A worker thread that is always joined: dropping the last handle waits for the work to finish, so no
// thread outlives the objects it uses at exit. Mutexes and atomics are the std:: ones.
#pragma once

#include <functional>
#include <memory>
#include <thread>

class Thread {
public:
    // Starts fn at once on a new thread.
    static std::shared_ptr<Thread> create(std::function<void()> fn) {
        return std::shared_ptr<Thread>(new Thread(std::move(fn)));
    }
    ~Thread() {
        join();
        if (worker_.joinable()) worker_.detach();  // the last handle died on the thread itself: it is finishing
    }
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Waits for the work to finish (at once when it has, or when called from the thread itself).
    void join() {
        if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
    }

private:
    explicit Thread(std::function<void()> fn) : worker_(std::move(fn)) {}

    std::thread worker_;
};
