# Each library exposes only its own folder's headers. Sources include a layer's
# headers by its folder ("engine/evaluate.h", "platform/graph/graph.h"), so every exposed
# folder gets an include root of its own under <build>/include/ holding a single
# link to the folder: a target that does not link a layer finds none of its headers.

# veltrand_include_link(SOURCE LINK): LINK, in an include root, names SOURCE.
function(veltrand_include_link source link)
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${source} ${link} SYMBOLIC RESULT failed)
  if(failed)
    message(FATAL_ERROR "cannot link ${link}: ${failed}")
  endif()
endfunction()

# veltrand_headers(TARGET PUBLIC|PRIVATE|INTERFACE FOLDER): TARGET (and, unless
# PRIVATE, whatever links it) may include FOLDER's headers. FOLDER is relative to
# the repository; src/<layer> is included as "<layer>/...", any other folder by its
# whole path.
function(veltrand_headers target scope folder)
  string(REGEX REPLACE "^src/" "" prefix ${folder})
  string(REPLACE "/" "_" key ${folder})
  set(root ${CMAKE_BINARY_DIR}/include/${key})
  set(link ${root}/${prefix})
  if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${folder})
    message(FATAL_ERROR "veltrand_headers: ${folder} is not a folder of the repository")
  endif()
  veltrand_include_link(${PROJECT_SOURCE_DIR}/${folder} ${link})
  target_include_directories(${target} ${scope} ${root})
endfunction()

# veltrand_header_file(TARGET PUBLIC|PRIVATE|INTERFACE FILE): TARGET may include the
# one header FILE (relative to the repository, under src/) by its path, and no other
# header of its folder: the seam of a folder whose neighbours are libraries of their own.
function(veltrand_header_file target scope file)
  string(REGEX REPLACE "^src/" "" name ${file})
  string(REPLACE "/" "_" key ${file})
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${file})
    message(FATAL_ERROR "veltrand_header_file: ${file} is not a file of the repository")
  endif()
  veltrand_include_link(${PROJECT_SOURCE_DIR}/${file} ${CMAKE_BINARY_DIR}/include/${key}/${name})
  target_include_directories(${target} ${scope} ${CMAKE_BINARY_DIR}/include/${key})
endfunction()
