# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model).
#   TALMO_WINDOWS_PREFIXES  folders of the libraries built for Windows (Qt, GoogleTest, ...)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_AR ${triple}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${triple}-gcc-ranlib-posix CACHE FILEPATH "")

# The variable reaches try_compile projects too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TALMO_WINDOWS_PREFIXES)
if(NOT TALMO_WINDOWS_PREFIXES AND DEFINED ENV{TALMO_WINDOWS_PREFIXES})
    set(TALMO_WINDOWS_PREFIXES $ENV{TALMO_WINDOWS_PREFIXES})
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${TALMO_WINDOWS_PREFIXES})
set(CMAKE_PREFIX_PATH ${TALMO_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's tools (moc, rcc, uic) are the host's.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
set(CMAKE_STRIP ${triple}-strip CACHE FILEPATH "")
set(CMAKE_OBJDUMP ${triple}-objdump CACHE FILEPATH "")
# Debian's zlib for MinGW-w64 (libz-mingw-w64-dev), linked in: no DLL to carry.
set(ZLIB_USE_STATIC_LIBS ON)
