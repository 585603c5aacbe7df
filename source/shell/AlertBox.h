// The application window's alert box (message and title; the program goes on once it is closed).
#pragma once

#include <string>

class AlertBox {
public:
    static void show(const std::string& message, const std::string& title);
};
