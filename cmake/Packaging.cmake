# The Debian package and the RPM, made by `cmake --build <build> --target package` (or cpack in
# the build folder) from the same install rules, under /usr.
set(CPACK_PACKAGE_NAME kestrin)
set(CPACK_PACKAGE_VENDOR "The Kestrin developers")
set(CPACK_PACKAGE_CONTACT "${KESTRIN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/data/package-description.txt)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(UNIX)
    set(CPACK_GENERATOR DEB RPM)
    set(CPACK_PACKAGING_INSTALL_PREFIX ${KESTRIN_PACKAGE_PREFIX})
    # Each package takes the common files and its own component: Debian's copyright file and
    # changelog, or the RPM's licence text.
    set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackComponents.cmake)
    set(CPACK_KESTRIN_BUILD_DIR ${PROJECT_BINARY_DIR})
    # Stripped as Debian strips its own packages: the compiler's .comment notes go too.
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/kestrin\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")

    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    # The libraries come from dpkg-shlibdeps; the Japanese font and Qt's Japanese texts are
    # loaded at run time, so no library names them.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, qt6-translations-l10n")

    set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
    set(CPACK_RPM_PACKAGE_LICENSE GPL-3.0-or-later)
    set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/changelog.rpm)
    # The libraries come from rpmbuild's own scan. Fedora and openSUSE package the Noto CJK
    # fonts under different names but both give the font's capability; Qt's texts are
    # qt6-qttranslations on Fedora and qt6-translations on openSUSE.
    set(CPACK_RPM_PACKAGE_REQUIRES "font(notosanscjkjp), (qt6-qttranslations or qt6-translations)")
    set(CPACK_RPM_USER_FILELIST
        "%doc ${KESTRIN_PACKAGE_PREFIX}/${CMAKE_INSTALL_DATADIR}/doc/kestrin/README.md"
        "%license ${KESTRIN_PACKAGE_PREFIX}/${CMAKE_INSTALL_DATADIR}/licenses/kestrin/LICENSE")
    # The program's bin folder is fixed at /usr/bin: it tells an installed copy from a portable one.
    set(CPACK_PACKAGE_RELOCATABLE OFF)
    # No build-id links: they serve a debuginfo package, and there is none.
    set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${KESTRIN_MAINTAINER}\n%define _build_id_links none")
    # Folders that the system's own packages own.
    set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION /usr/share/applications /usr/share/metainfo
        /usr/share/licenses /usr/share/man /usr/share/man/man1 /usr/share/man/ja
        /usr/share/man/ja/man1 /usr/share/icons /usr/share/icons/hicolor)
    foreach(size scalable symbolic 48x48 256x256)
        list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
            /usr/share/icons/hicolor/${size} /usr/share/icons/hicolor/${size}/apps)
    endforeach()
elseif(WIN32)
    # The portable ZIP: kestrin.exe (installed at the root by its own rule) beside the Qt and
    # MinGW runtime libraries it loads, the Windows platform plugin, the Vista style and Qt's
    # Japanese texts, where Qt looks for them beside a program that carries its own Qt.
    kestrin_install_files(DESTINATION . FILES
        $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>)
    kestrin_install_files(DESTINATION platforms FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>)
    kestrin_install_files(DESTINATION styles FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>)
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
            OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        kestrin_install_files(DESTINATION . FILES ${dll_path})
        # Debian's copies carry their debugging symbols, ten times the code.
        install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --strip-debug
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${dll}\" COMMAND_ERROR_IS_FATAL ANY)")
    endforeach()
    kestrin_install_files(DESTINATION translations
        FILES ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_ja.qm)
    # The texts for Notepad: named .txt, with CR LF; the read-me names the source ZIP.
    set(readme "${PROJECT_BINARY_DIR}/はじめにお読みください.txt")
    configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt NEWLINE_STYLE CRLF)
    configure_file("${PROJECT_SOURCE_DIR}/data/windows/はじめにお読みください.txt.in" "${readme}" @ONLY
        NEWLINE_STYLE CRLF)
    kestrin_install_files(DESTINATION . FILES ${PROJECT_BINARY_DIR}/LICENSE.txt "${readme}")
    # The notices and licence texts of what the ZIP redistributes, as scripts/windows-notices.sh
    # writes them into this folder.
    set(KESTRIN_WINDOWS_NOTICES "" CACHE PATH "The folder of the Windows ZIP's notices")
    if(KESTRIN_WINDOWS_NOTICES)
        file(GLOB_RECURSE notices RELATIVE ${KESTRIN_WINDOWS_NOTICES} ${KESTRIN_WINDOWS_NOTICES}/*)
        foreach(notice IN LISTS notices)
            cmake_path(GET notice PARENT_PATH folder)
            if(NOT folder)
                set(folder .)
            endif()
            kestrin_install_files(DESTINATION ${folder} FILES ${KESTRIN_WINDOWS_NOTICES}/${notice})
        endforeach()
    endif()
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME kestrin-${PROJECT_VERSION}-windows-x64)
endif()

include(CPack)
