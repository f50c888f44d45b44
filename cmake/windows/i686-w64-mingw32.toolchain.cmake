# Cross-compiling Verbolo for 32-bit Windows with Debian's mingw-w64 (g++-mingw-w64-i686).
#
# The posix thread model, for a complete standard library (GoogleTest needs std::mutex); the
# program itself starts no thread. Everything is linked statically (libgcc, libstdc++ and the
# model's winpthreads), so the exe needs only DLLs that Windows itself has.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(VERBOLO_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${VERBOLO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VERBOLO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VERBOLO_MINGW_PREFIX}-windres)

# Libraries and headers of the target only; programs (the generators) come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VERBOLO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
