// The program's exception classes. Each remembers the code address that raised it, which the
// last-chance report names.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

// A result code. On Windows it is the system's own type (a long, 32 bits there), so that this
// header and the system's headers may both be included.
#ifdef _WIN32
using HRESULT = long;
#else
using HRESULT = std::int32_t;
#endif

class Exception : public std::exception {
 public:
  [[gnu::noinline]] explicit Exception(std::string Message);
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const { return message_; }
  const void* RaiseAddress() const { return raise_address_; }

 protected:
  Exception(std::string Message, const void* raise_address);

 private:
  std::string message_;
  const void* raise_address_;
};

// The display or the toolkit could not be started.
class EDisplayError : public Exception {
 public:
  [[gnu::noinline]] explicit EDisplayError(std::string Message);
};

// A stored window layout that cannot be loaded.
class EResNotFound : public Exception {
 public:
  [[gnu::noinline]] explicit EResNotFound(std::string Message);
};

class EOleError : public Exception {
 public:
  [[gnu::noinline]] explicit EOleError(std::string Message);

 protected:
  EOleError(std::string Message, const void* raise_address);
};

// A failing result code of the browser control; the message is the system's text for it.
class EOleSysError : public EOleError {
 public:
  [[gnu::noinline]] explicit EOleSysError(HRESULT ErrorCode);
  [[gnu::noinline]] EOleSysError(std::string Message, HRESULT ErrorCode);
  HRESULT ErrorCode() const { return error_code_; }

 protected:
  EOleSysError(std::string Message, HRESULT ErrorCode, const void* raise_address);

 private:
  HRESULT error_code_;
};

// A failing call of the browser control that left a description of what went wrong.
class EOleException : public EOleSysError {
 public:
  [[gnu::noinline]] EOleException(std::string Message, HRESULT ErrorCode);
};

class EIntfCastError : public Exception {
 public:
  [[gnu::noinline]] explicit EIntfCastError(std::string Message);
};

namespace verbolo {

// The class name that reports show: the C++ class of the exception, without namespaces.
std::string ExceptionClassName(const std::exception& E);

}  // namespace verbolo
