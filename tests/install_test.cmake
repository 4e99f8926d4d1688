# Installs the build under a scratch prefix, then checks that the installed binary finds
# the installed levels by itself (not the source tree's), that they check, and that a
# headless run from elsewhere plays. Run by ctest: cmake -DBUILD=... -DPREFIX=... -P this.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f bin/quirk share/quirk/levels/build.json share/quirk/levels/scenes/menu.json
          share/applications/quirk.desktop share/icons/hicolor/scalable/apps/quirk.svg)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

set(ENV{QUIRK_LEVELS} "")
execute_process(COMMAND "${PREFIX}/bin/quirk" check WORKING_DIRECTORY "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REAL_PATH "${PREFIX}/share/quirk/levels" levels)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "${levels}: valid\n")
  message(FATAL_ERROR "quirk check of the installed levels: ${rc}\n${out}${err}")
endif()

execute_process(COMMAND "${PREFIX}/bin/quirk" run --scene 1 --frames 5 WORKING_DIRECTORY "/"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "quirk run from the install: ${rc}\n${out}${err}")
endif()

file(READ "${PREFIX}/share/applications/quirk.desktop" entry)
foreach(key "Exec=quirk" "Icon=quirk" "Type=Application")
  string(FIND "${entry}" "${key}" at)
  if(at LESS 0)
    message(FATAL_ERROR "quirk.desktop lacks ${key}")
  endif()
endforeach()
# Without its levels the installed binary says so; it never falls back to the folders of
# the machine it was built on.
file(REMOVE_RECURSE "${PREFIX}/share/quirk/levels")
execute_process(COMMAND "${PREFIX}/bin/quirk" check WORKING_DIRECTORY "/"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${out}${err}" "no levels folder" told)
if(rc EQUAL 0 OR told LESS 0 OR out MATCHES "valid")
  message(FATAL_ERROR "quirk check without installed levels: ${rc}\n${out}${err}")
endif()
execute_process(COMMAND "${PREFIX}/bin/quirk" run --scene 1 --frames 5 WORKING_DIRECTORY "/"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "quirk run without installed levels: ${rc}\n${out}${err}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
