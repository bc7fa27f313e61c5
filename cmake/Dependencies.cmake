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
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
# Desktop notifications; only the notification stand-in's desktop sink links it.
pkg_check_modules(LIBNOTIFY REQUIRED IMPORTED_TARGET libnotify)

find_library(PHONENUMBER_LIBRARY phonenumber REQUIRED)
add_library(tolvan_ext_phonenumber INTERFACE)
target_link_libraries(tolvan_ext_phonenumber INTERFACE ${PHONENUMBER_LIBRARY})

find_library(GIF_LIBRARY gif REQUIRED)
add_library(tolvan_ext_gif INTERFACE)
target_link_libraries(tolvan_ext_gif INTERFACE ${GIF_LIBRARY})

if(TOLVAN_TESTS OR TOLVAN_BENCH)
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
