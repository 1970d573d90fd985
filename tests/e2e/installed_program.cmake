# Installs the build into a fresh prefix and runs the installed program from a working folder
# without assets: it must find its text and generated assets from its own folder, with no
# --assets, and the desktop entry must name an installed program and icon.
# cmake -DBUILD=<build folder> -DSCRATCH=<folder to use and remove> -P installed_program.cmake
cmake_minimum_required(VERSION 3.25)
unset(ENV{DESTDIR})
set(prefix ${SCRATCH}/prefix)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/work)

function(check_run what)
  execute_process(${ARGN} WORKING_DIRECTORY ${SCRATCH}/work RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${what} failed (${code}):\n${out}\n${err}")
  endif()
endfunction()

check_run("cmake --install" COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})

# The desktop entry starts `kigyo` from the path and shows the icon of that name.
file(STRINGS ${prefix}/share/applications/kigyo.desktop entry)
list(FILTER entry INCLUDE REGEX "^(Exec|Icon)=")
if(NOT "Exec=kigyo" IN_LIST entry OR NOT "Icon=kigyo" IN_LIST entry)
  message(FATAL_ERROR "the desktop entry should start and show kigyo: ${entry}")
endif()
foreach(file bin/kigyo share/icons/hicolor/48x48/apps/kigyo.png share/icons/hicolor/256x256/apps/kigyo.png)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The title comes up (its texts are assets), and every asset, generated images included, is found.
file(WRITE ${SCRATCH}/commands.txt "idle\nexpect 〜 ヒラ社員から社長へ 〜\nexpect スタート\n")
check_run("the installed game" COMMAND ${prefix}/bin/kigyo --headless --data-dir ${SCRATCH}/data
          --commands ${SCRATCH}/commands.txt)
check_run("the installed asset check" COMMAND ${prefix}/bin/kigyo --check-assets)

file(REMOVE_RECURSE ${SCRATCH})
