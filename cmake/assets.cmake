# The built assets next to the programs: build/<preset>/assets/{fonts,art,sounds}.
# Fonts come from Debian's fonts-sil-andika, found at configure time and bundled with the build.
set(LL_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
find_file(LL_ANDIKA_REGULAR Andika-Regular.ttf PATHS /usr/share/fonts/truetype/andika NO_DEFAULT_PATH)
find_file(LL_ANDIKA_BOLD Andika-Bold.ttf PATHS /usr/share/fonts/truetype/andika NO_DEFAULT_PATH)
if(NOT LL_ANDIKA_REGULAR OR NOT LL_ANDIKA_BOLD)
  message(FATAL_ERROR "Andika is missing (Debian package fonts-sil-andika): run ./test or ./play, which install it")
endif()
set(LL_FONT_OUTPUTS ${LL_ASSET_DIR}/fonts/Andika-Regular.ttf ${LL_ASSET_DIR}/fonts/Andika-Bold.ttf)
add_custom_command(OUTPUT ${LL_FONT_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LL_ASSET_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${LL_ANDIKA_REGULAR} ${LL_ANDIKA_BOLD} ${LL_ASSET_DIR}/fonts/
  DEPENDS ${LL_ANDIKA_REGULAR} ${LL_ANDIKA_BOLD}
  COMMENT "Bundling the Andika fonts")

file(GLOB LL_ART_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/art/*.json)
set(LL_ART_OUTPUTS)
foreach(src ${LL_ART_SOURCES})
  get_filename_component(name ${src} NAME)
  add_custom_command(OUTPUT ${LL_ASSET_DIR}/art/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${src} ${LL_ASSET_DIR}/art/${name}
    DEPENDS ${src})
  list(APPEND LL_ART_OUTPUTS ${LL_ASSET_DIR}/art/${name})
endforeach()

# Programs that read assets depend on this target.
add_custom_target(ll_assets ALL DEPENDS ${LL_FONT_OUTPUTS} ${LL_ART_OUTPUTS})
if(TARGET ll_sounds)
  add_dependencies(ll_assets ll_sounds)
endif()
