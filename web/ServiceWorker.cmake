# Writes the site's service worker from its template: the files it keeps and
# a version made of their contents.
# Usage: cmake -DSITE=DIR "-DFILES=a;b" -DTEMPLATE=sw.js.in -P ServiceWorker.cmake
set(digests "")
set(list "")
foreach(file IN LISTS FILES)
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND digests "${digest}")
    # The page is asked for by its folder's address.
    if(file STREQUAL "index.html")
        string(APPEND list "  './',\n")
    else()
        string(APPEND list "  './${file}',\n")
    endif()
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 VERSION)
set(FILES "${list}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
