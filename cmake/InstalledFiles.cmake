# The files installed in the program's folder and below it, recorded as their install rules are
# made; the program leaves them out of every run there. KESTRIN_PROGRAM_DESTINATION is the
# program's own install folder.

# kestrin_record_installed(<destination> <name>): records one file installed into destination.
function(kestrin_record_installed destination name)
    cmake_path(APPEND destination ${name} OUTPUT_VARIABLE path)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${KESTRIN_PROGRAM_DESTINATION})
    cmake_path(NORMAL_PATH path)
    if(NOT path MATCHES "^\\.\\./")
        set_property(GLOBAL APPEND PROPERTY KESTRIN_INSTALLED_FILES ${path})
    endif()
endfunction()

# kestrin_install_files(DESTINATION <folder> FILES <file>...): install(FILES) that records each.
function(kestrin_install_files)
    cmake_parse_arguments(ARG "" "DESTINATION" "FILES" ${ARGN})
    install(FILES ${ARG_FILES} DESTINATION ${ARG_DESTINATION})
    foreach(file IN LISTS ARG_FILES)
        if(file MATCHES "^\\$<TARGET_FILE:(.+)>$")
            set(name "$<TARGET_FILE_NAME:${CMAKE_MATCH_1}>")
        else()
            cmake_path(GET file FILENAME name)
        endif()
        kestrin_record_installed(${ARG_DESTINATION} ${name})
    endforeach()
endfunction()

# Writes the list, once every install rule is made: as the source the program is built with, and
# as installed-files.txt in the build folder for the check of the package.
function(kestrin_write_installed_files source)
    get_property(files GLOBAL PROPERTY KESTRIN_INSTALLED_FILES)
    set(entries "")
    foreach(file IN LISTS files)
        string(APPEND entries "        QStringLiteral(\"${file}\"),\n")
    endforeach()
    list(JOIN files "\n" text)
    file(GENERATE OUTPUT ${source} CONTENT "// Made by the build from its install rules.
#include \"settings/InstalledFiles.h\"

QStringList installedProgramFiles()
{
    return {
${entries}    };
}
")
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/installed-files.txt CONTENT "${text}\n")
endfunction()
