# platform/desktop/audio.cmake - the SDL2 audio device behind the mixer (ll_sdl_audio).
# Included by the desktop target's CMakeLists.txt; link the program with ll_sdl_audio.
find_package(SDL2 REQUIRED)
add_library(ll_sdl_audio STATIC ${CMAKE_CURRENT_LIST_DIR}/sdl_audio.cpp)
target_link_libraries(ll_sdl_audio PUBLIC ll_engine SDL2::SDL2 PRIVATE ll_warnings ${CMAKE_DL_LIBS})
