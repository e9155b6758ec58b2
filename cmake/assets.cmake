# The built assets next to the programs: build/<preset>/assets/{fonts,art,sounds,voice}.
# Fonts come from Debian's fonts-sil-andika, found at configure time and bundled with the build.
set(LL_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
find_file(LL_ANDIKA_REGULAR Andika-Regular.ttf PATHS /usr/share/fonts/truetype/andika NO_DEFAULT_PATH)
find_file(LL_ANDIKA_BOLD Andika-Bold.ttf PATHS /usr/share/fonts/truetype/andika NO_DEFAULT_PATH)
if(NOT LL_ANDIKA_REGULAR OR NOT LL_ANDIKA_BOLD)
  message(FATAL_ERROR "Andika is missing (Debian package fonts-sil-andika): run ./test or ./play, which install it")
endif()
# Andika covers many scripts; the game writes Latin text only, so what ships is cut down to the
# printable ASCII and Latin-1 letters and the typographic punctuation (pyftsubset, Debian's
# fonttools): 50 KB a face in place of 670 KB, the glyphs themselves unchanged.
find_program(LL_PYFTSUBSET pyftsubset REQUIRED)
set(LL_FONT_GLYPHS "U+0020-007E,U+00A0-00FF,U+2010-2027,U+20AC")
set(LL_FONT_OUTPUTS ${LL_ASSET_DIR}/fonts/Andika-Regular.ttf ${LL_ASSET_DIR}/fonts/Andika-Bold.ttf)
add_custom_command(OUTPUT ${LL_FONT_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LL_ASSET_DIR}/fonts
  COMMAND ${LL_PYFTSUBSET} ${LL_ANDIKA_REGULAR} --unicodes=${LL_FONT_GLYPHS} --layout-features=*
          --output-file=${LL_ASSET_DIR}/fonts/Andika-Regular.ttf
  COMMAND ${LL_PYFTSUBSET} ${LL_ANDIKA_BOLD} --unicodes=${LL_FONT_GLYPHS} --layout-features=*
          --output-file=${LL_ASSET_DIR}/fonts/Andika-Bold.ttf
  DEPENDS ${LL_ANDIKA_REGULAR} ${LL_ANDIKA_BOLD}
  COMMENT "Bundling the Andika fonts, cut down to the letters the game writes"
  VERBATIM)

file(GLOB LL_ART_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/art/*.json)
set(LL_ART_OUTPUTS)
foreach(src ${LL_ART_SOURCES})
  get_filename_component(name ${src} NAME)
  add_custom_command(OUTPUT ${LL_ASSET_DIR}/art/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${src} ${LL_ASSET_DIR}/art/${name}
    DEPENDS ${src})
  list(APPEND LL_ART_OUTPUTS ${LL_ASSET_DIR}/art/${name})
endforeach()

# The privacy page ships with the game, shown when the maker's server cannot be reached.
set(LL_PAGE_OUTPUTS ${LL_ASSET_DIR}/privacy-mobile.html)
add_custom_command(OUTPUT ${LL_PAGE_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/server/privacy-mobile.html ${LL_PAGE_OUTPUTS}
  DEPENDS ${PROJECT_SOURCE_DIR}/server/privacy-mobile.html)

# Programs that read assets depend on this target.
add_custom_target(ll_assets ALL DEPENDS ${LL_FONT_OUTPUTS} ${LL_ART_OUTPUTS} ${LL_PAGE_OUTPUTS})
if(TARGET ll_sounds)
  add_dependencies(ll_assets ll_sounds)
endif()
if(TARGET ll_voice)
  add_dependencies(ll_assets ll_voice)
endif()
