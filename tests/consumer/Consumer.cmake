# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -DLIBDIR=... -DQMLDIR=... [-DFLAGS=...]
#   -P Consumer.cmake

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${output}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(stage ${WORK_DIR}/stage)
foreach(component controls_runtime controls_dev quick_module)
  run("Installing ${component}" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${stage}
      --component ${component})
endforeach()
file(COPY ${SOURCE_DIR}/examples/panel ${SOURCE_DIR}/examples/quick-panel DESTINATION ${WORK_DIR})

# Each installed header compiles alone with the installed headers and Qt's: it includes Qt and the
# standard library only.
find_program(compiler NAMES c++ g++ REQUIRED)
find_program(pkg_config NAMES pkg-config REQUIRED)
execute_process(COMMAND ${pkg_config} --cflags Qt6Widgets OUTPUT_VARIABLE qt_flags
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(qt_flags UNIX_COMMAND "${qt_flags}")
file(GLOB_RECURSE headers ${stage}/include/*.h)
foreach(header IN LISTS headers)
  run("Compiling ${header} alone" ${compiler} -std=c++20 -fPIC -fsyntax-only -x c++
      -I${stage}/include -I${stage}/include/tavrin ${qt_flags} ${header})
endforeach()

set(ENV{PKG_CONFIG_PATH} ${stage}/${LIBDIR}/pkgconfig)
run("Configuring the consumer" ${CMAKE_COMMAND} -S ${WORK_DIR}/panel -B ${WORK_DIR}/build
    -DCMAKE_PREFIX_PATH=${stage} -DPANEL_WITH_PKG_CONFIG=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
    "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run("Building the consumer" ${CMAKE_COMMAND} --build ${WORK_DIR}/build)

# Headers and libraries come from the staging prefix: no include path into the source tree, no
# library from the project's build.
file(READ ${WORK_DIR}/build/compile_commands.json commands)
string(REGEX MATCHALL "-I[^ \"]+|-isystem [^ \"]+" includes "${commands}")
foreach(include IN LISTS includes)
  string(REGEX REPLACE "^-I|^-isystem " "" path "${include}")
  string(FIND "${path}" "${SOURCE_DIR}" in_source)
  string(FIND "${path}" "${WORK_DIR}" in_work)
  if(in_source EQUAL 0 AND NOT in_work EQUAL 0)
    message(FATAL_ERROR "The consumer includes from the source tree: ${path}")
  endif()
endforeach()
foreach(program panel panel_pc)
  file(READ ${WORK_DIR}/build/CMakeFiles/${program}.dir/link.txt link)
  # The one shared library, from the staging prefix: no static library of the project.
  string(REGEX MATCHALL "[^ ]*libtavrin[-_][a-z]+\\.[.a-z0-9]+" libraries "${link}")
  get_filename_component(directory "${libraries}" DIRECTORY)
  get_filename_component(name "${libraries}" NAME)
  if(NOT directory STREQUAL "${stage}/${LIBDIR}" OR NOT name MATCHES "^libtavrin-controls\\.so")
    message(FATAL_ERROR "${program} links ${libraries}, not the installed shared library:\n${link}")
  endif()
  run("${program} --check" ${WORK_DIR}/build/${program} --check)
endforeach()

# The QML window finds Tavrin.Controls in the staging prefix's QML directory alone and shows each
# control.
run("Configuring the QML consumer" ${CMAKE_COMMAND} -S ${WORK_DIR}/quick-panel
    -B ${WORK_DIR}/quick-build "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run("Building the QML consumer" ${CMAKE_COMMAND} --build ${WORK_DIR}/quick-build)
set(ENV{QML_IMPORT_PATH} ${stage}/${QMLDIR})
set(ENV{QT_QUICK_BACKEND} software)
execute_process(COMMAND ${WORK_DIR}/quick-build/quick_panel --check RESULT_VARIABLE status
                OUTPUT_VARIABLE shown ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "quick_panel --check failed (${status}):\n${shown}${output}")
endif()
foreach(control dial display chart)
  if(NOT shown MATCHES "(^|\n)${control}: ")
    message(FATAL_ERROR "quick_panel shows no ${control}:\n${shown}")
  endif()
endforeach()
