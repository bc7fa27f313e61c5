# Joins the script bundle: SOURCE_DIR/bundle.txt names the version
# ("version 1.0.0") and the source files in order; writes OUT_DIR/main.jsbundle,
# OUT_DIR/main.dev.jsbundle and their manifests with the bundle's MD5.
file(STRINGS ${SOURCE_DIR}/bundle.txt lines REGEX "^[^#]")
set(version "")
set(bundle "")
foreach(line IN LISTS lines)
  if(line MATCHES "^version (.+)$")
    set(version ${CMAKE_MATCH_1})
  elseif(line MATCHES "\\.js$")
    file(READ ${SOURCE_DIR}/${line} text)
    string(APPEND bundle "// ${line}\n${text}\n")
  endif()
endforeach()
if(version STREQUAL "")
  message(FATAL_ERROR "bundle.txt names no version")
endif()
# The bundle opens with its version line, which the script shows and the
# devserver rewrites for the newer bundle it publishes.
set(bundle "var BUNDLE_VERSION = '${version}';\n${bundle}")
file(MAKE_DIRECTORY ${OUT_DIR})
file(WRITE ${OUT_DIR}/main.jsbundle.tmp "${bundle}")
file(MD5 ${OUT_DIR}/main.jsbundle.tmp md5)
foreach(name main main.dev)
  file(COPY_FILE ${OUT_DIR}/main.jsbundle.tmp ${OUT_DIR}/${name}.jsbundle)
endforeach()
file(REMOVE ${OUT_DIR}/main.jsbundle.tmp)
foreach(manifest bundle.manifest.v6.json bundle.manifest.dev.v6.json)
  file(WRITE ${OUT_DIR}/${manifest}
       "{\"version\": \"${version}\", \"bundleURL\": \"main.${version}.jsbundle\", \"md5\": \"${md5}\"}\n")
endforeach()
