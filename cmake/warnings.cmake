# Warnings every target of ours compiles with; third-party headers are included as SYSTEM.
# (-Wnull-dereference is left out: at -O3 g++ 12 reports it inside libstdc++ itself.)
add_library(ll_warnings INTERFACE)
target_compile_options(ll_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wimplicit-fallthrough -Wformat=2)
if(LL_WERROR)
  target_compile_options(ll_warnings INTERFACE -Werror)
endif()
