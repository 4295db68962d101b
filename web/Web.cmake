# The site: moonjourney.js, .wasm and .data (the content, the sound recipes, the font) and the sound
# worker, sound-worker.js and .wasm, beside the page in ${MJ_SITE_DIR}. Included only by the
# Emscripten build.
set(MJ_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the web build puts the site")
set(MJ_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web)

# The sounds travel as their recipes (in assets/sounds/recipes) and are rendered on the device by
# the synthesiser in Web Workers, apart from the game, and kept by the browser. Kept clips are
# known by the synthesiser's version: a hash of its sources and the compiler, so that a change to
# either renders them again.
add_executable(mj_sound_worker ${MJ_WEB_DIR}/SoundWorker.cpp)
target_link_libraries(mj_sound_worker PRIVATE mj_sfxsynth mj_warnings)
set_target_properties(mj_sound_worker PROPERTIES OUTPUT_NAME sound-worker SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${MJ_SITE_DIR})
target_link_options(mj_sound_worker PRIVATE
  --no-entry
  -sENVIRONMENT=worker
  -sDYNAMIC_EXECUTION=0
  -sALLOW_MEMORY_GROWTH=1
  "-sEXPORTED_FUNCTIONS=['_mj_sound_render']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  "SHELL:--pre-js ${MJ_WEB_DIR}/sound-worker.js")
set_property(TARGET mj_sound_worker APPEND PROPERTY LINK_DEPENDS ${MJ_WEB_DIR}/sound-worker.js)
file(GLOB MJ_SYNTH_FILES ${CMAKE_CURRENT_SOURCE_DIR}/tools/sfxsynth/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tools/sfxsynth/*.h)
list(SORT MJ_SYNTH_FILES)
list(APPEND MJ_SYNTH_FILES ${MJ_WEB_DIR}/SoundWorker.cpp ${MJ_WEB_DIR}/sound-worker.js)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MJ_SYNTH_FILES})
set(MJ_SYNTH_HASHES "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} ${CMAKE_BUILD_TYPE}")
foreach(file IN LISTS MJ_SYNTH_FILES)
  file(SHA256 ${file} hash)
  string(APPEND MJ_SYNTH_HASHES " ${hash}")
endforeach()
string(SHA256 MJ_SOUND_SYNTH_VERSION "${MJ_SYNTH_HASHES}")
string(SUBSTRING ${MJ_SOUND_SYNTH_VERSION} 0 16 MJ_SOUND_SYNTH_VERSION)
set_source_files_properties(${MJ_WEB_DIR}/main.cpp PROPERTIES
  COMPILE_DEFINITIONS MJ_SOUND_SYNTH_VERSION="${MJ_SOUND_SYNTH_VERSION}")
add_dependencies(moonjourney mj_sound_worker)

set_target_properties(moonjourney PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${MJ_SITE_DIR})
target_link_options(moonjourney PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  # No eval or new Function, so the page's security policy can forbid them.
  -sDYNAMIC_EXECUTION=0
  -sMINIFY_HTML=0
  "-sEXPORTED_FUNCTIONS=['_main','_mj_web_set_paused','_mj_web_node_position','_mj_web_active_children','_mj_web_set_safe_area','_mj_web_clip_ready']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  "SHELL:--js-library ${MJ_WEB_DIR}/library.js"
  "SHELL:--pre-js ${MJ_WEB_DIR}/pre.js"
  "SHELL:--pre-js ${MJ_WEB_DIR}/sounds.js"
  "SHELL:--exclude-file ${CMAKE_CURRENT_SOURCE_DIR}/assets/README.md"
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@/share/moonjourney/assets"
  "SHELL:--preload-file ${MJ_FONT_FILE}@/share/moonjourney/fonts/ComicNeue-Bold.otf")
set_property(TARGET moonjourney APPEND PROPERTY LINK_DEPENDS ${MJ_WEB_DIR}/library.js ${MJ_WEB_DIR}/pre.js
  ${MJ_WEB_DIR}/sounds.js)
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
