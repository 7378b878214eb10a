# Writes the distributable folder OUT_DIR from the built game in BUILD_DIR and the page in
# SOURCE_DIR/web: only what the page loads, nothing of the build itself (the pictures are in
# stallstream.data).
# The game's three files are linked as NAME?v=HASH (the start of their SHA-256): a server may
# cache such a link for good (tools/serve_web.py does), since a new build links a new hash.
# sw.js gets the list of every file to keep and a version made from their contents, so a new
# build replaces the old cache.
file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}/icons")

function(short_hash file out)
  file(SHA256 "${file}" h)
  string(SUBSTRING "${h}" 0 12 h)
  set(${out} "${h}" PARENT_SCOPE)
endfunction()

# Replaces the one match of PATTERN in the variable named TEXT; a build whose loader reads
# differently keeps the bare name, which a server only revalidates.
function(link_versioned text pattern replacement what)
  string(REGEX MATCH "${pattern}" found "${${text}}")
  if(found STREQUAL "")
    message(WARNING "PackagePage: no ${what} found to version; it is linked by its bare name")
    return()
  endif()
  string(REGEX REPLACE "${pattern}" "${replacement}" changed "${${text}}")
  set(${text} "${changed}" PARENT_SCOPE)
endfunction()

foreach(f stallstream.wasm stallstream.data)
  configure_file("${BUILD_DIR}/${f}" "${OUT_DIR}/${f}" COPYONLY)
endforeach()
short_hash("${OUT_DIR}/stallstream.wasm" wasm_v)
short_hash("${OUT_DIR}/stallstream.data" data_v)
file(READ "${BUILD_DIR}/stallstream.js" loader)
link_versioned(loader "wasmBinaryFile( ?= ?)([\"'])stallstream\\.wasm[\"']"
               "wasmBinaryFile\\1\\2stallstream.wasm?v=${wasm_v}\\2" "stallstream.wasm link in stallstream.js")
link_versioned(loader "REMOTE_PACKAGE_BASE( ?= ?)([\"'])stallstream\\.data[\"']"
               "REMOTE_PACKAGE_BASE\\1\\2stallstream.data?v=${data_v}\\2" "stallstream.data link in stallstream.js")
file(WRITE "${OUT_DIR}/stallstream.js" "${loader}")
short_hash("${OUT_DIR}/stallstream.js" js_v)

file(READ "${SOURCE_DIR}/web/index.html" page)
link_versioned(page "src=\"stallstream\\.js\"" "src=\"stallstream.js?v=${js_v}\"" "stallstream.js link in index.html")
file(WRITE "${OUT_DIR}/index.html" "${page}")
configure_file("${SOURCE_DIR}/web/manifest.webmanifest" "${OUT_DIR}/manifest.webmanifest" COPYONLY)
file(GLOB icons RELATIVE "${SOURCE_DIR}/web" "${SOURCE_DIR}/web/icons/*.png")
list(APPEND icons icons/icon.svg)
foreach(f ${icons})
  configure_file("${SOURCE_DIR}/web/${f}" "${OUT_DIR}/${f}" COPYONLY)
endforeach()

# The pictures ship once, inside stallstream.data, where the renderer reads them.
# The installed app's PNG icons are kept by the browser itself; the page only shows icon.svg.
set(listed index.html manifest.webmanifest stallstream.js stallstream.wasm stallstream.data icons/icon.svg)
list(SORT listed)
set(hashes "")
set(entries "  './',\n")
foreach(f ${listed})
  file(MD5 "${OUT_DIR}/${f}" h)
  string(APPEND hashes "${f}:${h}\n")
  if(f STREQUAL "stallstream.js")
    set(f "${f}?v=${js_v}")
  elseif(f STREQUAL "stallstream.wasm")
    set(f "${f}?v=${wasm_v}")
  elseif(f STREQUAL "stallstream.data")
    set(f "${f}?v=${data_v}")
  endif()
  string(APPEND entries "  './${f}',\n")
endforeach()
string(MD5 version "${hashes}")
string(SUBSTRING "${version}" 0 12 version)
set(STALL_CACHE_VERSION "${version}")
set(STALL_CACHE_FILES "${entries}")
configure_file("${SOURCE_DIR}/web/sw.js" "${OUT_DIR}/sw.js" @ONLY)
