/*
 * Records where an exception was raised and finds the class name to report. Each public
 * constructor takes its own return address and hands it up through the protected constructors to
 * Exception, which stores it beside the message.
 */
#include "platform/common/exceptions.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/common/error_text.h"

// __builtin_return_address(0) in a non-inlined constructor is the instruction after the call
// that created the exception, that is, inside the function that raised it.
Exception::Exception(std::string Message)
    : Exception(std::move(Message), __builtin_return_address(0)) {}
// The address comes in as an argument because, taken here for a derived class, it would point into
// that class's constructor and not at the code that raised the exception.
Exception::Exception(std::string Message, const void* raise_address)
    : message_(std::move(Message)), raise_address_(raise_address) {}

EDisplayError::EDisplayError(std::string Message)
    : Exception(std::move(Message), __builtin_return_address(0)) {}

EResNotFound::EResNotFound(std::string Message)
    : Exception(std::move(Message), __builtin_return_address(0)) {}

EOleError::EOleError(std::string Message)
    : Exception(std::move(Message), __builtin_return_address(0)) {}
EOleError::EOleError(std::string Message, const void* raise_address)
    : Exception(std::move(Message), raise_address) {}

EOleSysError::EOleSysError(HRESULT ErrorCode)
    : EOleSysError(verbolo::OleSysErrorMessage(ErrorCode), ErrorCode, __builtin_return_address(0)) {
}
EOleSysError::EOleSysError(std::string Message, HRESULT ErrorCode)
    : EOleSysError(std::move(Message), ErrorCode, __builtin_return_address(0)) {}
EOleSysError::EOleSysError(std::string Message, HRESULT ErrorCode, const void* raise_address)
    : EOleError(std::move(Message), raise_address), error_code_(ErrorCode) {}

EOleException::EOleException(std::string Message, HRESULT ErrorCode)
    : EOleSysError(std::move(Message), ErrorCode, __builtin_return_address(0)) {}

EIntfCastError::EIntfCastError(std::string Message)
    : Exception(std::move(Message), __builtin_return_address(0)) {}

// Exception is polymorphic, so typeid gives the class of the object thrown, even through a base
// reference.
std::string verbolo::ExceptionClassName(const std::exception& E) {
  const char* mangled = typeid(E).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so it is released with free; if it fails, the
  // mangled name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  // "verbolo::Fault" becomes "Fault"; a name without "::" is kept whole.
  const auto last_scope = name.rfind("::");
  return last_scope == std::string::npos ? name : name.substr(last_scope + 2);
}
