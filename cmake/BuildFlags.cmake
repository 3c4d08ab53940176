# On Debian, every target is built with the hardening that Debian builds its own packages with:
# fortified functions, a strong stack protector, read-only relocations and immediate binding
# (PIE is the compiler's default there). The flags come from dpkg-buildflags, without its -g and
# -O2, which stay the build type's. Off for the sanitizers, whose checks the fortified functions
# would bypass, and for cross-builds.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS AND NOT KESTRIN_SANITIZE AND NOT CMAKE_CROSSCOMPILING)
    set(harden_default ON)
else()
    set(harden_default OFF)
endif()
option(KESTRIN_HARDEN "Build with the hardening flags of dpkg-buildflags" ${harden_default})

if(KESTRIN_HARDEN)
    if(NOT DPKG_BUILDFLAGS)
        message(FATAL_ERROR "KESTRIN_HARDEN needs dpkg-buildflags (Debian's dpkg-dev)")
    endif()
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        # Run in the source folder, whose path -ffile-prefix-map then keeps out of the binaries.
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                "DEB_CXXFLAGS_MAINT_STRIP=-g -O2" ${DPKG_BUILDFLAGS} --get ${kind}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(deb_${kind} UNIX_COMMAND "${flags}")
    endforeach()
    # _FORTIFY_SOURCE works only in optimised code, and warns without it.
    target_compile_options(kestrin_common INTERFACE ${deb_CXXFLAGS}
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${deb_CPPFLAGS}>")
    target_link_options(kestrin_common INTERFACE ${deb_LDFLAGS})
endif()
