/*
 * Hands Exception the message and the constructor's own return address, which is the raise site
 * only while the constructor is not inlined.
 */
#include "platform/common/skin/skin_data_error.h"

ESkinDataError::ESkinDataError(const std::string& message)
    : Exception(message, __builtin_return_address(0)) {}
