# Every outside library is found once, here, as an imported target.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS system)
find_package(nlohmann_json 3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(Protobuf REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n data)

pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGO REQUIRED IMPORTED_TARGET pangocairo pangoft2)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
pkg_check_modules(ZXING REQUIRED IMPORTED_TARGET zxing)
pkg_check_modules(LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)
pkg_check_modules(DUKTAPE REQUIRED IMPORTED_TARGET duktape)
pkg_check_modules(HWY REQUIRED IMPORTED_TARGET libhwy)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
# The one web engine, drawn offscreen; only platform/webview's engine file sees its headers.
pkg_check_modules(WEBKITGTK REQUIRED IMPORTED_TARGET webkit2gtk-4.1 gtk+-3.0 libsoup-3.0)
# Desktop notifications; only the notification stand-in's desktop sink links it.
pkg_check_modules(LIBNOTIFY REQUIRED IMPORTED_TARGET libnotify)

find_library(PHONENUMBER_LIBRARY phonenumber REQUIRED)
add_library(tolvan_ext_phonenumber INTERFACE)
target_link_libraries(tolvan_ext_phonenumber INTERFACE ${PHONENUMBER_LIBRARY})

find_library(GIF_LIBRARY gif REQUIRED)
add_library(tolvan_ext_gif INTERFACE)
target_link_libraries(tolvan_ext_gif INTERFACE ${GIF_LIBRARY})

if((TOLVAN_TESTS OR TOLVAN_BENCH) AND TOLVAN_SHARED_MODULES)
  # GoogleTest once per process, like every module: Debian ships it as static
  # archives, which the shared test fixtures (tolvan_platform_testing) and
  # every test executable would each link a copy of, with a registry of tests
  # in each. Here the archives become one shared library under GoogleTest's
  # own target names, so every link of GTest::gtest, GTest::gmock or their
  # mains gets that copy; the mains' own archives hold main() alone.
  foreach(_lib gtest gmock gtest_main gmock_main)
    find_library(TOLVAN_${_lib}_ARCHIVE NAMES lib${_lib}.a REQUIRED)
  endforeach()
  add_library(tolvan_gtest SHARED ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
  target_link_libraries(tolvan_gtest PRIVATE
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,${TOLVAN_gmock_ARCHIVE},${TOLVAN_gtest_ARCHIVE}>")
  target_link_libraries(tolvan_gtest PUBLIC Threads::Threads)
  # What GoogleTest's own CMake package gives its users.
  target_compile_options(tolvan_gtest INTERFACE -DGTEST_HAS_PTHREAD=1)
  foreach(_main gtest_main gmock_main)
    add_library(tolvan_${_main} INTERFACE)
    target_link_libraries(tolvan_${_main} INTERFACE ${TOLVAN_${_main}_ARCHIVE} tolvan_gtest)
    add_library(GTest::${_main} ALIAS tolvan_${_main})
  endforeach()
  add_library(GTest::gtest ALIAS tolvan_gtest)
  add_library(GTest::gmock ALIAS tolvan_gtest)
  set(GTest_FOUND TRUE)
elseif(TOLVAN_TESTS OR TOLVAN_BENCH)
  find_package(GTest REQUIRED)
endif()
if(TOLVAN_TESTS OR TOLVAN_BENCH)
  # The test build builds every benchmark too and runs each once (ctest's
  # bench_* entries), so a benchmark that stops compiling or running shows.
  find_package(benchmark REQUIRED)
  # The image benchmarks' reference. Debian's imgproc package ships neither a
  # CMake configuration nor a pkg-config file, so the headers and the two
  # libraries are found by name; never linked into the app.
  find_path(OPENCV_INCLUDE_DIR opencv2/imgproc.hpp PATH_SUFFIXES opencv4 REQUIRED)
  find_library(OPENCV_CORE_LIBRARY opencv_core REQUIRED)
  find_library(OPENCV_IMGPROC_LIBRARY opencv_imgproc REQUIRED)
  add_library(tolvan_ext_opencv INTERFACE)
  target_include_directories(tolvan_ext_opencv SYSTEM INTERFACE ${OPENCV_INCLUDE_DIR})
  target_link_libraries(tolvan_ext_opencv INTERFACE ${OPENCV_IMGPROC_LIBRARY} ${OPENCV_CORE_LIBRARY})
endif()
