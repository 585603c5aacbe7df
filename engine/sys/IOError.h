// Thrown by File::getContent / getBytes when a file cannot be read.
#pragma once

#include <stdexcept>
#include <string>

class IOError : public std::runtime_error {
public:
    explicit IOError(const std::string& message) : std::runtime_error(message) {}
};
