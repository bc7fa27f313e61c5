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
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale)

find_library(PHONENUMBER_LIBRARY phonenumber REQUIRED)
add_library(tolvan_ext_phonenumber INTERFACE)
target_link_libraries(tolvan_ext_phonenumber INTERFACE ${PHONENUMBER_LIBRARY})

find_library(GIF_LIBRARY gif REQUIRED)
add_library(tolvan_ext_gif INTERFACE)
target_link_libraries(tolvan_ext_gif INTERFACE ${GIF_LIBRARY})

# Also without tests: the shared test fixtures (src/platform/testing) are a
# module in every build, and the fuzz targets link test dependencies.
find_package(GTest REQUIRED)
if(TOLVAN_BENCH)
  find_package(benchmark REQUIRED)
endif()
