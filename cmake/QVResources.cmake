# The resource build step.
#
#   qv_add_resources(<target> <resource folder>)
#
# compiles the resources of one library (its folder resources/<library>/)
# into the target as generated C++, and makes the library join the
# framework's chain of resource modules when it is loaded.
#
# The folder holds, for now:
#   strings.txt   the string table: one entry per line, "id<TAB>text", UTF-8;
#                 the id is decimal (or 0x hexadecimal), 1 to 65535, each id
#                 once; the text runs to the end of the line and may use the
#                 escapes \n, \t and \\ (any other backslash is an error);
#                 blank lines and lines starting with # are ignored.
#   menus.txt, toolbars.txt, accelerators.txt, icons.txt, cursors.txt
#                 the window resources, in the text forms described at the
#                 top of cmake/qvrc/qvrc_menu.cpp, qvrc_toolbar.cpp,
#                 qvrc_accel.cpp and qvrc_images.cpp; images are PNG files
#                 under the folder. A malformed file fails the build with
#                 its file and line.
#   bitmaps/      Windows bitmap files named <id>.bmp or <id>-<words>.bmp,
#                 compiled in under the type "BITMAP" (CBitmap::LoadBitmap);
#                 other files there (their generators) are ignored.
#   dialogs/      dialog and page templates, Qt Designer files named <id>.ui
#                 (each control carrying its id as the property ctrlId),
#                 compiled in under the type "DIALOG" (CDialog builds them).
#
# The generated files, in <binary dir>/qv_resources/<target>/:
#   <target>_resources.cpp  the module record (plain data) and a static
#                           initialiser that only registers it;
#   <target>_resources.h    declares, with <id> the target name made a C
#                           identifier:
#     HINSTANCE QVGetResourceModule_<id>();  the module's handle (for the
#                                            library's CQVLocalResource guard)
#     void QVLoadResources_<id>();           joins the chain again after an unload
#     void QVUnloadResources_<id>();         leaves the chain; the library's
#                                            unload step calls it
# The header's folder is added to the target's private include path, and the
# target links FrameworkCore (where the chain lives).

set(QV_RESOURCES_MODULE_DIR ${CMAKE_CURRENT_LIST_DIR})

function(qv_add_resources target folder)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "qv_add_resources: no target ${target}")
  endif()
  if(NOT IS_ABSOLUTE "${folder}")
    set(folder "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
  endif()
  if(NOT IS_DIRECTORY "${folder}")
    message(FATAL_ERROR "qv_add_resources: no resource folder ${folder}")
  endif()

  # The compiler of resources is built once, in the tree, for the build machine.
  if(NOT TARGET qvrc)
    file(GLOB _qvrc_src ${QV_RESOURCES_MODULE_DIR}/qvrc/*.cpp)
    add_executable(qvrc ${_qvrc_src})
  endif()

  # Re-run CMake when files appear in or leave the folder.
  file(GLOB_RECURSE _qv_res_files CONFIGURE_DEPENDS ${folder}/*)

  set(out ${CMAKE_CURRENT_BINARY_DIR}/qv_resources/${target})
  set(out_cpp ${out}/${target}_resources.cpp)
  set(out_h ${out}/${target}_resources.h)
  set(args --module ${target} --out-cpp ${out_cpp} --out-h ${out_h} --folder ${folder})
  # Every file of the folder (images included) is an input.
  set(deps ${_qv_res_files})
  if(EXISTS ${folder}/strings.txt)
    list(APPEND args --strings ${folder}/strings.txt)
  endif()

  add_custom_command(
    OUTPUT ${out_cpp} ${out_h}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND qvrc ${args}
    DEPENDS qvrc ${deps}
    COMMENT "Compiling the resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out_cpp} ${out_h})
  target_include_directories(${target} PRIVATE ${out})
  if(NOT target STREQUAL "FrameworkCore")
    target_link_libraries(${target} PRIVATE FrameworkCore)
  endif()
endfunction()
