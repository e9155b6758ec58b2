# make_service_worker.cmake - cmake -P script: writes SITE_DIR/sw.js from TEMPLATE with the list
# of every file of the site (and "./", the page itself) and a version made from their contents.
# The file is rewritten only when that changes, so an unchanged build keeps its worker.
#   cmake -DSITE_DIR=... -DTEMPLATE=.../sw.js.in -P make_service_worker.cmake
file(GLOB_RECURSE files RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(hashes "")
set(entries "  './',")
foreach(f ${files})
  file(SHA256 ${SITE_DIR}/${f} h)
  string(APPEND hashes "${f} ${h}\n")
  string(APPEND entries "\n  './${f}',")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 LL_SITE_VERSION)
set(LL_SITE_FILES "${entries}")
configure_file(${TEMPLATE} ${SITE_DIR}/sw.js @ONLY)
