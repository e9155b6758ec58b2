# platform/desktop/loads.cmake - the loads and the XML parser of the desktop and of headless
# runs, each a small library of its own without SDL: ll_curl_loader (libcurl, with
# ll_picture_decoder: libpng, libjpeg) and ll_pugi_xml (pugixml). Included by platform/headless
# (first) and platform/desktop; host builds only.
include_guard(GLOBAL)
find_package(CURL REQUIRED)
find_package(pugixml REQUIRED)
find_package(Threads REQUIRED)

find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)

# Pictures from outside, decoded by libpng and libjpeg-turbo within limits.
add_library(ll_picture_decoder STATIC ${PROJECT_SOURCE_DIR}/platform/shared/picture_decoder.cpp)
target_link_libraries(ll_picture_decoder PUBLIC ll_engine PRIVATE PNG::PNG JPEG::JPEG ll_warnings)

add_library(ll_curl_loader STATIC ${CMAKE_CURRENT_LIST_DIR}/curl_loader.cpp)
target_link_libraries(ll_curl_loader PUBLIC ll_engine PRIVATE ll_picture_decoder CURL::libcurl Threads::Threads ll_warnings)

add_library(ll_pugi_xml STATIC ${CMAKE_CURRENT_LIST_DIR}/pugi_xml.cpp)
target_link_libraries(ll_pugi_xml PUBLIC ll_engine PRIVATE pugixml::pugixml ll_warnings)
