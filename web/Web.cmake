# The site: moonjourney.js, .wasm and .data (the content, the sound recipes, the font) beside the
# page in ${MJ_SITE_DIR}. Included only by the Emscripten build.
set(MJ_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the web build puts the site")
set(MJ_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web)
# The sounds travel as their recipes (in assets/sounds/recipes) and are rendered on the device.
target_sources(moonjourney PRIVATE ${MJ_WEB_DIR}/SoundBaker.cpp)
target_link_libraries(moonjourney PRIVATE mj_sfxsynth)
set_target_properties(moonjourney PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${MJ_SITE_DIR})
target_link_options(moonjourney PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sMINIFY_HTML=0
  "-sEXPORTED_FUNCTIONS=['_main','_mj_web_set_paused','_mj_web_node_position','_mj_web_active_children','_mj_web_set_safe_area']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  -lidbfs.js
  "SHELL:--js-library ${MJ_WEB_DIR}/library.js"
  "SHELL:--pre-js ${MJ_WEB_DIR}/pre.js"
  "SHELL:--exclude-file ${CMAKE_CURRENT_SOURCE_DIR}/assets/README.md"
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@/share/moonjourney/assets"
  "SHELL:--preload-file ${MJ_FONT_FILE}@/share/moonjourney/fonts/ComicNeue-Bold.otf")
set_property(TARGET moonjourney APPEND PROPERTY LINK_DEPENDS ${MJ_WEB_DIR}/library.js ${MJ_WEB_DIR}/pre.js)
set(MJ_WEB_PAGE_FILES index.html page.js page.css turn.svg icon.svg manifest.webmanifest sw.js)
foreach(file IN LISTS MJ_WEB_PAGE_FILES)
  configure_file(${MJ_WEB_DIR}/${file} ${MJ_SITE_DIR}/${file} COPYONLY)
endforeach()

# The static builds of SDL's libraries name their targets with -static.
foreach(lib SDL2 SDL2_image SDL2_ttf)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()
