# cmake -DFROM=<objects folder> -DOWN=<objects folder> -DCHECKED=<file> -P SameTestDefinitions.cmake
# Fails where a target of the tests' code (OWN/targets) has other definitions in this build (OWN)
# than in the build whose objects it links (FROM); touches CHECKED where they agree.
file(STRINGS "${OWN}/targets" targets)
set(differ)
foreach(target IN LISTS targets)
    set(theirs "(none)")
    if(EXISTS "${FROM}/${target}.definitions")
        file(READ "${FROM}/${target}.definitions" theirs)
    endif()
    file(READ "${OWN}/${target}.definitions" ours)
    if(NOT theirs STREQUAL ours)
        string(REPLACE "\n" " " theirs "${theirs}")
        string(REPLACE "\n" " " ours "${ours}")
        string(APPEND differ "\n  ${target}\n    there: ${theirs}\n    here:  ${ours}")
    endif()
endforeach()
if(differ)
    message(FATAL_ERROR "The tests' objects taken from ${FROM} were compiled with other definitions than "
                        "this build gives them (a build's folders reach the tests through the environment: "
                        "tests/support/BuildFolders.h):${differ}")
endif()
file(TOUCH "${CHECKED}")
