# The Debian package (cmake --build build --target package): the game, its menu entry and icons,
# its AppStream metadata and manual page, through CPack. The package is the ad-free game, so the
# build that makes it is configured with -DMJ_ADS=OFF; a build with advertising refuses to.
set(MJ_APP_ID "org.moonjourney.MoonJourney")
set(MJ_HOMEPAGE "https://moonjourney.example.org/" CACHE STRING "Where the game's site is hosted")
set(MJ_MAINTAINER "The Moon Journey developers <moonjourney@example.org>" CACHE STRING "The package's maintainer")
# Fixed, so that the same sources make the same package.
set(MJ_RELEASE_DATE "2026-12-25")
set(MJ_CHANGELOG_DATE "Fri, 25 Dec 2026 12:00:00 +0000")
set(MJ_PACKAGING_DIR ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(MJ_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

if(MJ_ADS)
  set(MJ_OARS_ADVERTISING moderate)
  set(MJ_ADS_SENTENCE "This build shows advertisements between scenes and a banner on the menu.")
else()
  set(MJ_OARS_ADVERTISING none)
  set(MJ_ADS_SENTENCE "It shows no advertising.")
endif()

# The store pages show the pictures kept in docs/, from where the site is hosted.
set(MJ_SCREENSHOTS_XML "")
set(MJ_SCREENSHOT_TYPE default)
foreach(shot IN ITEMS menu:The_main_menu hangar:Building_the_rocket school:Choosing_an_astronaut
                      cosmodrome:Fuelling_on_the_launch_pad space:Flying_through_space planet:On_the_Moon)
  string(REPLACE ":" ";" shot "${shot}")
  list(GET shot 0 file)
  list(GET shot 1 caption)
  string(REPLACE "_" " " caption "${caption}")
  string(APPEND MJ_SCREENSHOTS_XML
         "    <screenshot type=\"${MJ_SCREENSHOT_TYPE}\">\n"
         "      <caption>${caption}</caption>\n"
         "      <image>${MJ_HOMEPAGE}screenshots/${file}.png</image>\n"
         "    </screenshot>\n")
  set(MJ_SCREENSHOT_TYPE extra)
endforeach()

configure_file(${MJ_PACKAGING_DIR}/moonjourney.desktop.in ${MJ_PACKAGING_OUT}/${MJ_APP_ID}.desktop @ONLY)
configure_file(${MJ_PACKAGING_DIR}/moonjourney.metainfo.xml.in ${MJ_PACKAGING_OUT}/${MJ_APP_ID}.metainfo.xml @ONLY)
configure_file(${MJ_PACKAGING_DIR}/moonjourney.6.in ${MJ_PACKAGING_OUT}/moonjourney.6 @ONLY)
configure_file(${MJ_PACKAGING_DIR}/changelog ${MJ_PACKAGING_OUT}/changelog @ONLY)

# The icon is the site's, drawn at the icon theme's usual sizes; manual and changelog are packed
# the way Debian keeps them (no time stamp inside).
add_executable(iconraster ${MJ_PACKAGING_DIR}/IconRaster.cpp)
target_link_libraries(iconraster PRIVATE SDL2::SDL2 SDL2_image::SDL2_image mj_warnings)
set(MJ_ICON_SVG ${CMAKE_CURRENT_SOURCE_DIR}/web/icon.svg)
set(MJ_ICON_SIZES 16 24 32 48 64 128 256 512)
set(MJ_PACKAGING_FILES ${MJ_PACKAGING_OUT}/moonjourney.6.gz ${MJ_PACKAGING_OUT}/changelog.gz)
foreach(size IN LISTS MJ_ICON_SIZES)
  set(png ${MJ_PACKAGING_OUT}/icons/${size}x${size}/${MJ_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MJ_PACKAGING_OUT}/icons/${size}x${size}
    COMMAND iconraster ${MJ_ICON_SVG} ${png} ${size}
    DEPENDS iconraster ${MJ_ICON_SVG} VERBATIM)
  list(APPEND MJ_PACKAGING_FILES ${png})
endforeach()
foreach(name moonjourney.6 changelog)
  add_custom_command(OUTPUT ${MJ_PACKAGING_OUT}/${name}.gz
    COMMAND gzip -9nkf ${MJ_PACKAGING_OUT}/${name}
    DEPENDS ${MJ_PACKAGING_OUT}/${name} VERBATIM)
endforeach()
add_custom_target(mj_packaging_files ALL DEPENDS ${MJ_PACKAGING_FILES})

install(FILES ${MJ_PACKAGING_OUT}/${MJ_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${MJ_PACKAGING_OUT}/${MJ_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${MJ_ICON_SVG} DESTINATION share/icons/hicolor/scalable/apps RENAME ${MJ_APP_ID}.svg)
foreach(size IN LISTS MJ_ICON_SIZES)
  install(FILES ${MJ_PACKAGING_OUT}/icons/${size}x${size}/${MJ_APP_ID}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${MJ_PACKAGING_OUT}/moonjourney.6.gz DESTINATION share/man/man6)
install(FILES ${MJ_PACKAGING_DIR}/copyright ${MJ_PACKAGING_OUT}/changelog.gz DESTINATION share/doc/moonjourney)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME moonjourney)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fly a rocket to the Moon in nine little games for children")
# The long description; CPack puts the summary above it and indents each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A journey to the Moon for young children, played with one finger or the mouse:\n"
    "build a rocket, choose an animal astronaut, train, dress, join the dots, fuel\n"
    "the rocket, steer it through space and plant a flag on the Moon. An animated\n"
    "hand shows what to do next. No network, no advertising, nothing collected.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MJ_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MJ_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the game links, as dpkg-shlibdeps finds them in the built binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_MJ_ADS ${MJ_ADS})
set(CPACK_PROJECT_CONFIG_FILE ${MJ_PACKAGING_DIR}/CPackAdFree.cmake)
include(CPack)
