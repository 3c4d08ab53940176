# Read by cpack before each package it makes: the package takes the files every package has
# (the install rules' default component) and those of its own kind.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(own_component debian)
elseif(CPACK_GENERATOR STREQUAL "RPM")
    set(own_component rpm)
endif()
if(DEFINED own_component)
    set(CPACK_INSTALL_CMAKE_PROJECTS
        "${CPACK_KESTRIN_BUILD_DIR};Kestrin;Unspecified;/"
        "${CPACK_KESTRIN_BUILD_DIR};Kestrin;${own_component};/")
endif()
