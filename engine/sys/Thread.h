// A worker thread that is always joined: dropping the last handle waits for the work to finish, so no
// thread outlives the objects it uses at exit. Mutexes and atomics are the std:: ones.
// A loader is work a screen waits for (decoding what it shows next): under the manual clock
// (tests, qvt-screenshot) each frame starts only once every loader has finished, so a headless run
// shows the same frames every time, however fast the machine decodes.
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
    // Starts fn as a loader (see above).
    static std::shared_ptr<Thread> createLoader(std::function<void()> fn);
    // Blocks until every loader started so far has finished (the headless driver, before a frame).
    static void waitForLoaders();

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
