# Build settings shared by every target of the project.

# Compile settings of the project's own code (not of GoogleTest).
function(talvero_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_compile_definitions(${target} PRIVATE
    UNICODE _UNICODE NOMINMAX STRICT
    WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0800)
endfunction()

# talvero_separate_debug_info(<target>)
# The shipped files keep their debug information in a file of their own beside
# them (<file>.debug; debuggers find it through the link left in the image).
# Inside the image it is most of the file, and a loader that cannot map the
# sections page by page (Wine, at the linker's file alignment) reads all of it
# at every start: tens of megabytes of working set and a quarter of a second
# that the running program never uses.
function(talvero_separate_debug_info target)
  set(file $<TARGET_FILE_NAME:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${file} ${file}.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=${file}.debug ${file}
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
    VERBATIM)
endfunction()

# Header-only packages of the build machine reach the cross compiler through a
# folder of links, one per package, so that /usr/include itself (the build
# machine's C library headers) never lands on the Windows include path.
set(TALVERO_HEADER_LINKS ${CMAKE_BINARY_DIR}/include-links)
file(MAKE_DIRECTORY ${TALVERO_HEADER_LINKS})
foreach(pkg nlohmann stb rapidxml)
  if(NOT EXISTS /usr/include/${pkg})
    message(FATAL_ERROR "/usr/include/${pkg} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${pkg} ${TALVERO_HEADER_LINKS}/${pkg} SYMBOLIC)
endforeach()
add_library(talvero_header_links INTERFACE)
target_include_directories(talvero_header_links SYSTEM INTERFACE ${TALVERO_HEADER_LINKS})

# zlib of Debian's libz-mingw-w64-dev, linked statically.
find_library(TALVERO_ZLIB NAMES libz.a REQUIRED)
find_path(TALVERO_ZLIB_INCLUDE zlib.h REQUIRED)
add_library(talvero_zlib INTERFACE)
target_link_libraries(talvero_zlib INTERFACE ${TALVERO_ZLIB})
target_include_directories(talvero_zlib SYSTEM INTERFACE ${TALVERO_ZLIB_INCLUDE})

# The wrapper through which ctest runs each test executable under Wine: the
# 64-bit loader for the x86_64 tree, the 32-bit one (Debian's wine32:i386) for
# the i686 tree, each tree with a prefix of its own (scripts/lib/common.sh).
set(TALVERO_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "Wine prefix the tests and scripts/run use")
if(TALVERO_ARCH STREQUAL "x86_64")
  find_program(TALVERO_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
  find_program(TALVERO_WINE NAMES wine64)
  if(NOT TALVERO_WINE)
    message(FATAL_ERROR "wine64 is missing: run scripts/setup")
  endif()
else()
  # Not required to configure: a machine that runs no 32-bit program builds
  # and links this tree, and scripts/test says why its suite does not run.
  set(TALVERO_WINE /usr/lib/wine/wine CACHE FILEPATH "Wine's 32-bit loader")
endif()
set(TALVERO_WINE_EXEC ${CMAKE_BINARY_DIR}/wine-test-exec)
# The wrapper holds these paths in single quotes; a quote in a folder name
# closes them, stands escaped and opens them again.
foreach(path TALVERO_WINEPREFIX TALVERO_WINE TALVERO_BIN_DIR)
  string(REPLACE "'" "'\\''" ${path}_QUOTED "${${path}}")
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/scripts/lib/wine-test-exec.in ${TALVERO_WINE_EXEC}
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
  @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TALVERO_WINE_EXEC})

# talvero_add_test(<name> SOURCES <files...> [LIBS <targets...>] [ENV <VAR=value...>]
#                  [TIMEOUT <seconds>] [LABELS <labels...>] [SHARDS <count>])
# One executable, one ctest entry. A long executable is split with SHARDS into
# <count> entries <name>_<i>of<count> (label <name>), each running every
# <count>th case through GoogleTest's sharding, so that ctest runs them side by
# side and a failure names a smaller entry. A Wine session costs about two
# seconds to start, so only the long executables are split. Under scripts/test
# an executable takes no more shards than ctest runs entries side by side: the
# shards past that count fold into the first ones and report themselves
# skipped (wine-test-exec).
function(talvero_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT;SHARDS" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  talvero_target_defaults(${name})
  # The checked heap and the fault report of tests/support/CheckedHeap.h.
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest talvero_checked_heap)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  if(NOT T_SHARDS OR T_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${TALVERO_BIN_DIR})
    set_tests_properties(${name} PROPERTIES
      TIMEOUT ${T_TIMEOUT}
      ENVIRONMENT "TALVERO_TEST_NAME=${name};${T_ENV}")
    if(T_LABELS)
      set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
    endif()
    return()
  endif()
  set(labels ${name} ${T_LABELS})
  math(EXPR last "${T_SHARDS} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(entry ${name}_${number}of${T_SHARDS})
    add_test(NAME ${entry} COMMAND ${name} WORKING_DIRECTORY ${TALVERO_BIN_DIR})
    set_tests_properties(${entry} PROPERTIES
      TIMEOUT ${T_TIMEOUT}
      LABELS "${labels}"
      SKIP_RETURN_CODE 77
      ENVIRONMENT "TALVERO_TEST_NAME=${entry};TALVERO_SHARD=${index};TALVERO_SHARDS=${T_SHARDS};${T_ENV}")
  endforeach()
endfunction()

# talvero_add_test_run(<name> <executable> [ENV <VAR=value...>] [ARGS <args...>])
# Another ctest entry of a test executable, e.g. its locale cases under another locale.
function(talvero_add_test_run name executable)
  cmake_parse_arguments(T "" "" "ENV;ARGS" ${ARGN})
  add_test(NAME ${name} COMMAND ${executable} ${T_ARGS} WORKING_DIRECTORY ${TALVERO_BIN_DIR})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "TALVERO_TEST_NAME=${name};${T_ENV}")
endfunction()

# Settings of the installation. The build writes them to Talvero.ini beside
# Talvero.exe; the simulated SDK's built-in scenario accepts this key and
# secret, so a fresh build signs in to the simulation at once.
set(TALVERO_APP_KEY "eCnWJHOY6UF2EkNqdM5QdDG2tXKAU6ucPQ0B" CACHE STRING "SDK application key of the installation")
set(TALVERO_APP_SECRET "KBi1MwijCFmIS3WTKWAdhgDoMn9HUZygx0cc" CACHE STRING "SDK application secret of the installation")
set(TALVERO_WEB_DOMAIN "https://meeting.lutingcloud.example" CACHE STRING "SDK web domain (the second brand's meeting web address)")
set(TALVERO_DOWNLOAD_PAGE "https://www.talvero.example/download" CACHE STRING "support and download page")
set(TALVERO_REPORT_ENDPOINT "https://report.talvero.example/msdk.gif" CACHE STRING "usage-report endpoint")
set(TALVERO_API_DOMAIN "zovider.example" CACHE STRING "meeting vendor's web domain; the API host is api.<domain>")
set(TALVERO_MAIN_INVITE_HOST "join.talvero.example/meeting" CACHE STRING "main brand's invite host and path")
set(TALVERO_SECOND_INVITE_HOST "meeting.lutingcloud.example" CACHE STRING "second brand's invite host")
set(TALVERO_SUPPORT_PHONE "400-000-1234" CACHE STRING "support telephone number")
set(TALVERO_CUSTOMIZED_UI "0" CACHE STRING "1: start the SDK in customised-UI mode")

# Talvero.ini beside Talvero.exe: what the program reads as its installation's settings.
file(CONFIGURE OUTPUT ${TALVERO_BIN_DIR}/Talvero.ini NEWLINE_STYLE WIN32 CONTENT "[Talvero]
AppKey=${TALVERO_APP_KEY}
AppSecret=${TALVERO_APP_SECRET}
WebDomain=${TALVERO_WEB_DOMAIN}
DownloadPage=${TALVERO_DOWNLOAD_PAGE}
ReportEndpoint=${TALVERO_REPORT_ENDPOINT}
ApiDomain=${TALVERO_API_DOMAIN}
MainInviteHost=${TALVERO_MAIN_INVITE_HOST}
SecondInviteHost=${TALVERO_SECOND_INVITE_HOST}
SupportPhone=${TALVERO_SUPPORT_PHONE}
CustomizedUI=${TALVERO_CUSTOMIZED_UI}
")
