# Copies the program folder's content from SRC to DST. A file is copied only when it is missing
# or the shipped one is newer, so a player's own files and edited games are never overwritten.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f IN LISTS files)
  set(from ${SRC}/${f})
  set(to ${DST}/${f})
  if(NOT EXISTS ${to} OR (${from} IS_NEWER_THAN ${to} AND NOT ${to} IS_NEWER_THAN ${from}))
    get_filename_component(dir ${to} DIRECTORY)
    file(COPY ${from} DESTINATION ${dir})
  endif()
endforeach()
