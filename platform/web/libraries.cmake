# The browser build links no system library: the few calls the engine and the game make into
# OpenSSL, zlib and utf8proc come from platform/web/compat under the same names, and the JSON
# library is header-only, taken from the host. KIGYO_HOST_BUILD is a desktop build folder: its
# web/unicode_tables.cpp holds the host utf8proc's answers.
set(KIGYO_HOST_BUILD "" CACHE PATH "A desktop build folder (its generated assets and Unicode tables)")
if(NOT EXISTS ${KIGYO_HOST_BUILD}/web/unicode_tables.cpp)
  message(FATAL_ERROR "KIGYO_HOST_BUILD must name a built desktop build folder (make web builds one)")
endif()

find_path(KIGYO_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include /usr/local/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
# Only the JSON headers: the rest of the host's include folder is not for this compiler.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/host-include)
file(CREATE_LINK ${KIGYO_JSON_INCLUDE}/nlohmann ${CMAKE_BINARY_DIR}/host-include/nlohmann SYMBOLIC)

file(GLOB WEB_COMPAT_SOURCES CONFIGURE_DEPENDS platform/web/compat/*.cpp)
add_library(kigyo_web_compat STATIC ${WEB_COMPAT_SOURCES} ${KIGYO_HOST_BUILD}/web/unicode_tables.cpp)
target_include_directories(kigyo_web_compat SYSTEM PUBLIC ${CMAKE_SOURCE_DIR}/platform/web/compat)
target_include_directories(kigyo_web_compat PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(kigyo_web_compat PRIVATE kigyo_warnings)

foreach(name OpenSSL::Crypto ZLIB::ZLIB PkgConfig::UTF8PROC)
  add_library(${name} INTERFACE IMPORTED)
  target_link_libraries(${name} INTERFACE kigyo_web_compat)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/host-include)

# Exceptions are caught (the engine keeps failures local with them); clang 14 still spells
# coroutines the experimental way, and a routine handing over to another is a tail call.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
