# Header-only libraries from Debian, exposed through a folder of their own so that no build
# (the web one above all) sees the rest of /usr/include.
set(LL_THIRD_PARTY_DIR ${CMAKE_BINARY_DIR}/third_party/include)
file(MAKE_DIRECTORY ${LL_THIRD_PARTY_DIR})
foreach(lib nlohmann stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing: run ./test or ./play, which install it")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${LL_THIRD_PARTY_DIR}/${lib} SYMBOLIC)
endforeach()
add_library(ll_third_party INTERFACE)
target_include_directories(ll_third_party SYSTEM INTERFACE ${LL_THIRD_PARTY_DIR})
target_compile_definitions(ll_third_party INTERFACE JSON_NOEXCEPTION)
