# Writes the service worker, which keeps every file of the site: its list
# of files, and a version that changes with any of their contents, so that
# browsers install the new files when the site changes and only then.
#   cmake -DSITE=dir -DTEMPLATE=sw.js.in -DOUT=dir/sw.js -DFILES=a,b,… -P make_service_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
foreach(file IN LISTS FILES)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 VERSION)
# The folder itself first: the address a learner opens, then every file.
set(list "\"./\"")
foreach(file IN LISTS FILES)
  string(APPEND list ", \"${file}\"")
endforeach()
set(FILES "${list}")
configure_file(${TEMPLATE} ${OUT} @ONLY)
