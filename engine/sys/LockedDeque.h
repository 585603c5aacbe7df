// A mutex-guarded double-ended queue for handing work between threads.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

template <class T>
class LockedDeque {
public:
    // Appends at the back.
    void add(T item) { insert(std::move(item), false); }
    // Inserts at the front.
    void push(T item) { insert(std::move(item), true); }
    // Takes the front item; with block, waits until there is one.
    std::optional<T> pop(bool block) {
        std::unique_lock lock(mutex_);
        if (block) ready_.wait(lock, [this] { return !items_.empty(); });
        return takeFront();
    }
    // Takes the front item, waiting at most timeoutS seconds.
    std::optional<T> popFor(double timeoutS) {
        std::unique_lock lock(mutex_);
        ready_.wait_for(lock, std::chrono::duration<double>(timeoutS), [this] { return !items_.empty(); });
        return takeFront();
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return items_.size();
    }

private:
    void insert(T item, bool atFront) {
        {
            std::lock_guard lock(mutex_);
            if (atFront) items_.push_front(std::move(item));
            else items_.push_back(std::move(item));
        }
        ready_.notify_one();
    }
    std::optional<T> takeFront() {
        if (items_.empty()) return std::nullopt;
        T item = std::move(items_.front());
        items_.pop_front();
        return item;
    }

    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<T> items_;
};
