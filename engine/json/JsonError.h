// Thrown by Json::parse on a syntax error; position is the byte offset where parsing failed.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

class JsonError : public std::runtime_error {
public:
    JsonError(const std::string& message, std::size_t position)
        : std::runtime_error(message), position(position) {}

    std::size_t position;
};
