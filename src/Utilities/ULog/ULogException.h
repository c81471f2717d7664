#pragma once

#include <exception>
#include <string>
#include <utility>

namespace ulog_cpp {

class ExceptionBase : public std::exception
{
public:
    explicit ExceptionBase(std::string message) : _message(std::move(message)) {}
    const char *what() const noexcept override { return _message.c_str(); }

private:
    std::string _message;
};

// The log's bytes or definitions are malformed; inside the reader it marks one message corrupt.
class ParsingException : public ExceptionBase
{
public:
    using ExceptionBase::ExceptionBase;
};

// A value was read in a way its definition does not allow; for handlers and their callers.
class AccessException : public ExceptionBase
{
public:
    using ExceptionBase::ExceptionBase;
};

} // namespace ulog_cpp
