# zolvi_glob_library(<target> <STATIC|SHARED> <dir> LIBS ...): one library from every .cpp in a folder.
function(zolvi_glob_library target kind dir)
  cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "/${ex}$")
  endforeach()
  list(FILTER sources INCLUDE REGEX "\\.cpp$|\\.h$")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(NOT cpp)
    return()
  endif()
  add_library(${target} ${kind} ${sources})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
endfunction()

# zolvi_qt_library_flags(<target>): Qt-using loadable libraries stay loaded once opened.
function(zolvi_loadable_library target)
  target_link_options(${target} PRIVATE -Wl,-z,nodelete)
  set_target_properties(${target} PROPERTIES PREFIX "")
endfunction()

# zolvi_plugin(<target> <name> <source> LIBS ...): a plug-in <name>.zpl in the program's Wtyczki/
# folder. Only its exports leave the library; its own copy of the platform code binds to itself.
function(zolvi_plugin target name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_library(${target} MODULE ${source})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} ${CMAKE_DL_LIBS})
  zolvi_loadable_library(${target})
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden)
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,-Bsymbolic)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} SUFFIX ".zpl"
    LIBRARY_OUTPUT_DIRECTORY ${ZOLVI_PROGRAM_DIR}/Wtyczki
    BUILD_RPATH "$ORIGIN/..")
  if(TARGET zolvi)
    add_dependencies(zolvi ${target})
  endif()
endfunction()
