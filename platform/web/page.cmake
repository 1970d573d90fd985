# The browser page in KIGYO_PAGE_DIR: the game compiled to kigyo.js and kigyo.wasm, its assets
# packed into kigyo.data, and the page around it (index.html, the font, a manifest and an icon).
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS platform/web/*.cpp)
add_library(kigyo_web STATIC ${WEB_SOURCES})
target_link_libraries(kigyo_web PUBLIC kigyo_engine kigyo_posix PRIVATE kigyo_warnings)

set(KIGYO_FONT_FILE "" CACHE FILEPATH "The Japanese font the page loads (IPA Gothic)")
set(KIGYO_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the finished page goes")
set(KIGYO_GENERATED_ASSETS ${KIGYO_HOST_BUILD}/assets-generated)

add_executable(kigyo apps/web/main.cpp)
target_link_libraries(kigyo PRIVATE kigyo_game kigyo_web kigyo_warnings)
target_compile_definitions(kigyo PRIVATE KIGYO_VERSION="${PROJECT_VERSION}")
set(KIGYO_WEB_FUNCTIONS _main _kigyo_command _kigyo_pointer _kigyo_text _kigyo_composition _kigyo_key
    _kigyo_resized _kigyo_field_at _kigyo_redraw _kigyo_file_chosen _malloc _free)
list(JOIN KIGYO_WEB_FUNCTIONS "," KIGYO_WEB_EXPORTS)
target_link_options(kigyo PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=${KIGYO_WEB_EXPORTS}
  -sEXPORTED_RUNTIME_METHODS=ccall,FS,UTF8ToString,addRunDependency,removeRunDependency
  -lidbfs.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${KIGYO_GENERATED_ASSETS}/Sound@/assets-generated/Sound"
  "SHELL:--preload-file ${KIGYO_GENERATED_ASSETS}/Texture@/assets-generated/Texture")
set_target_properties(kigyo PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${KIGYO_PAGE_DIR})

# The page's own files beside the program, copied again whenever they change.
set(KIGYO_PAGE_SOURCES platform/web/page/index.html platform/web/page/kigyo_page.js
    platform/web/page/manifest.webmanifest)
list(TRANSFORM KIGYO_PAGE_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)
add_custom_target(kigyo_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KIGYO_PAGE_SOURCES} ${KIGYO_PAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KIGYO_FONT_FILE} ${KIGYO_PAGE_DIR}/ipag.ttf
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KIGYO_GENERATED_ASSETS}/Icon/hicolor/256x256/apps/kigyo.png
          ${KIGYO_PAGE_DIR}/icon.png
  COMMENT "Copying the page, its font and its icon"
  VERBATIM)
