# Cross-compiling for Windows with Debian's mingw-w64 (posix thread model, so the
# C++ standard library's threads and mutexes are available; linked statically).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TALVERO_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER   ${TALVERO_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TALVERO_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${TALVERO_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TALVERO_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
