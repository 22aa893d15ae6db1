# Writes the notices of an installed folder: TALMO's licence as LICENSE.txt, and NOTICE.txt, which
# names every part of others' code that the folder ships or its programs link, with its version
# and licence. On Windows the folder ships those parts, and their licence texts go to licenses/;
# on Linux the programs link the system's libraries, whose licences Debian keeps.
#   cmake -DDIR=... -DSOURCE=... -DVERSION=... -DSYSTEM=Linux -DREADELF=... -P Notice.cmake
#   cmake -DDIR=... -DSOURCE=... -DVERSION=... -DSYSTEM=Windows -DSOURCES=... -DQT_PREFIX=...
#         -DMINGW_DLLS=... -P Notice.cmake
# SOURCES is the folder where the Windows build unpacked Debian's source packages, one folder
# PACKAGE_VERSION each; QT_PREFIX the Qt built from them; MINGW_DLLS the MinGW runtime libraries
# shipped.
cmake_minimum_required(VERSION 3.22)
foreach(var DIR SOURCE VERSION SYSTEM)
    if(NOT ${var})
        message(FATAL_ERROR "Notice.cmake: ${var} is not given")
    endif()
endforeach()

file(COPY_FILE "${SOURCE}/LICENSE" "${DIR}/LICENSE.txt")
set(notice "")
function(say)
    string(APPEND notice ${ARGN} "\n")
    set(notice "${notice}" PARENT_SCOPE)
endfunction()

# The upstream version in a Debian version: 1:2.1.5-2, 2.1.5+dfsg-1 and 2.1.5.dfsg-1 are 2.1.5.
function(upstream_version debian out)
    string(REGEX REPLACE "^[0-9]+:" "" v "${debian}")
    string(REGEX REPLACE "[-+~].*$" "" v "${v}")
    string(REGEX REPLACE "\\.dfsg.*$" "" v "${v}")
    set(${out} "${v}" PARENT_SCOPE)
endfunction()

if(SYSTEM STREQUAL "Linux")
    if(NOT READELF)
        message(FATAL_ERROR "Notice.cmake: READELF is not given")
    endif()
    # The libraries each program links, by the Debian source package that holds them.
    set(known
        "qt6-base|Qt 6 (Qt Core, Qt GUI, Qt Widgets)|LGPL-3.0 (or GPL-2.0 or GPL-3.0)"
        "geographiclib|GeographicLib|MIT"
        "libpng1.6|libpng|libpng License 2"
        "zlib|zlib|zlib License"
        "libjpeg-turbo|libjpeg-turbo|IJG, BSD-3-Clause and zlib License"
        "giflib|giflib|MIT"
        "libglvnd|libglvnd (the OpenGL dispatch of Qt GUI)|MIT-style"
        "glibc|GNU C Library|LGPL-2.1 or later"
        "gcc-12|GCC runtime libraries|GPL-3.0 with the GCC Runtime Library Exception 3.1")
    file(GLOB programs "${DIR}/TALMO" "${DIR}/talmo-cli" "${DIR}/*.so" "${DIR}/*.so.*")
    set(needed "")
    set(resolved "")
    foreach(program ${programs})
        execute_process(COMMAND ${READELF} -d "${program}" OUTPUT_VARIABLE dynamic
                        RESULT_VARIABLE failed)
        execute_process(COMMAND ldd "${program}" OUTPUT_VARIABLE linked RESULT_VARIABLE failed2)
        if(failed OR failed2)
            message(FATAL_ERROR "Notice.cmake: can't read the libraries of ${program}")
        endif()
        string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" names "${dynamic}")
        foreach(name ${names})
            string(REGEX REPLACE "Shared library: \\[(.*)\\]" "\\1" name "${name}")
            set(path "")
            string(REPLACE "\n" ";" lines "${linked}")
            foreach(line ${lines})
                string(STRIP "${line}" line)
                string(FIND "${line}" "${name} => " at)
                if(at EQUAL 0)
                    string(REGEX REPLACE "^[^ ]+ => ([^ ]+).*" "\\1" path "${line}")
                    break()
                endif()
            endforeach()
            string(FIND "${path}" "${DIR}/" ours)
            if(EXISTS "${DIR}/${name}" OR ours EQUAL 0)
                continue() # TALMO's own
            endif()
            if(NOT path OR path STREQUAL "not")
                message(FATAL_ERROR "Notice.cmake: ${program} links ${name}, which is not found")
            endif()
            list(APPEND resolved "${name}|${path}")
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES resolved)
    set(sources "")
    foreach(entry ${resolved})
        string(REPLACE "|" ";" entry "${entry}")
        list(GET entry 0 name)
        list(GET entry 1 path)
        # dpkg knows a file by the path it installed: with a merged /usr that may be the other.
        file(REAL_PATH "${path}" real)
        string(REGEX REPLACE "^/usr/" "/" short "${real}")
        set(package "")
        foreach(candidate "${path}" "${real}" "${short}")
            execute_process(COMMAND dpkg-query -S "${candidate}" OUTPUT_VARIABLE owner
                            ERROR_QUIET RESULT_VARIABLE failed)
            if(NOT failed)
                string(REGEX REPLACE ":? .*" "" package "${owner}")
                string(REGEX REPLACE ",.*" "" package "${package}")
                break()
            endif()
        endforeach()
        if(NOT package)
            message(FATAL_ERROR "Notice.cmake: no Debian package holds ${path}")
        endif()
        execute_process(COMMAND dpkg-query -W -f=\${source:Package}|\${source:Version}|\${Package}
                                "${package}"
                        OUTPUT_VARIABLE source RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "Notice.cmake: dpkg-query does not know ${package}")
        endif()
        string(REPLACE "|" ";" source "${source}")
        list(GET source 0 src)
        list(GET source 1 version)
        list(GET source 2 binary)
        list(APPEND libraries_${src} "${name}")
        set(package_${src} "${binary}")
        set(version_${src} "${version}")
        list(APPEND sources "${src}")
    endforeach()
    list(REMOVE_DUPLICATES sources)

    say("TALMO ${VERSION}: notices")
    say("")
    say("TALMO is under the MIT licence: see LICENSE.txt.")
    say("")
    say("This folder holds TALMO's own programs only. They link these libraries of the system,")
    say("installed with Debian's packages, each under its own licence, whose text Debian keeps in")
    say("the package's /usr/share/doc/PACKAGE/copyright:")
    foreach(row ${known})
        string(REPLACE "|" ";" row "${row}")
        list(GET row 0 src)
        list(GET row 1 title)
        list(GET row 2 licence)
        if(NOT src IN_LIST sources)
            continue()
        endif()
        list(REMOVE_ITEM sources "${src}")
        upstream_version("${version_${src}}" upstream)
        list(REMOVE_DUPLICATES libraries_${src})
        list(JOIN libraries_${src} ", " files)
        say("")
        say("${title} ${upstream}")
        say("  Debian source package ${src}, version ${version_${src}}")
        say("  Libraries: ${files}")
        say("  Licence: ${licence}")
        say("  Licence text: /usr/share/doc/${package_${src}}/copyright")
    endforeach()
    if(sources)
        message(FATAL_ERROR "Notice.cmake: the programs link libraries of ${sources}, which the "
                            "notice does not know yet: add them to its table")
    endif()
    file(WRITE "${DIR}/NOTICE.txt" "${notice}")
    return()
endif()

if(NOT SYSTEM STREQUAL "Windows")
    message(FATAL_ERROR "Notice.cmake: no notices for ${SYSTEM}")
endif()
if(NOT IS_DIRECTORY "${SOURCES}")
    message(FATAL_ERROR "Notice.cmake: SOURCES (${SOURCES}) is no folder")
endif()
set(licenses "${DIR}/licenses")
file(REMOVE_RECURSE "${licenses}")
file(MAKE_DIRECTORY "${licenses}")

# debian_source(PACKAGE): the newest unpacked source of PACKAGE; sets source_version (Debian's),
# source_upstream and source_tree, or leaves source_tree empty when there is none.
macro(debian_source package)
    file(GLOB found LIST_DIRECTORIES true "${SOURCES}/${package}_*")
    list(SORT found COMPARE NATURAL ORDER DESCENDING)
    set(source_tree "")
    set(source_version "")
    foreach(folder ${found})
        file(GLOB trees LIST_DIRECTORIES true "${folder}/*")
        foreach(tree ${trees})
            if(IS_DIRECTORY "${tree}")
                set(source_tree "${tree}")
                break()
            endif()
        endforeach()
        if(source_tree)
            get_filename_component(source_version "${folder}" NAME)
            string(REPLACE "${package}_" "" source_version "${source_version}")
            upstream_version("${source_version}" source_upstream)
            break()
        endif()
    endforeach()
endmacro()

# licence_text(NAME FILE...): the files, one after the other, as licenses/NAME.txt; prints the
# path the notice names.
function(licence_text name)
    set(text "")
    foreach(file ${ARGN})
        if(NOT EXISTS "${file}")
            message(FATAL_ERROR "Notice.cmake: the licence text ${file} is not there")
        endif()
        file(READ "${file}" part)
        if(text)
            string(APPEND text "\n\n")
        endif()
        string(APPEND text "${part}")
    endforeach()
    file(WRITE "${licenses}/${name}.txt" "${text}")
endfunction()

# row_fields(ROW): the fields of a table row KEY|NAME|LICENCE|FILES as row_key, row_name,
# row_licence and row_files (the licence files, blank-separated in the row).
macro(row_fields row)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 row_key)
    list(GET fields 1 row_name)
    list(GET fields 2 row_licence)
    list(GET fields 3 row_files)
    separate_arguments(row_files UNIX_COMMAND "${row_files}")
endmacro()

# licence_text_in(NAME FOLDER FILE...): licence_text of the files of FOLDER.
function(licence_text_in name folder)
    set(paths "")
    foreach(f ${ARGN})
        list(APPEND paths "${folder}/${f}")
    endforeach()
    licence_text("${name}" ${paths})
endfunction()

function(package_version package out)
    execute_process(COMMAND dpkg-query -W -f=\${Version} "${package}" OUTPUT_VARIABLE v
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "Notice.cmake: the package ${package} is not installed")
    endif()
    set(${out} "${v}" PARENT_SCOPE)
endfunction()

licence_text(GPL-3.0 /usr/share/common-licenses/GPL-3)
licence_text(LGPL-3.0 /usr/share/common-licenses/LGPL-3)

say("TALMO ${VERSION} for Windows: notices")
say("")
say("TALMO is under the MIT licence: see LICENSE.txt. This folder also holds code of others,")
say("each part under its own licence. Their texts are in the folder licenses.")

debian_source(qt6-base)
if(NOT source_tree)
    message(FATAL_ERROR "Notice.cmake: no source of qt6-base in ${SOURCES}")
endif()
set(qt "${source_tree}")
licence_text(Qt-debian-copyright "${qt}/debian/copyright")
say("")
say("Qt ${source_upstream}")
say("  Files: Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll and the plugins in platforms, styles and")
say("  imageformats")
say("  Licence: LGPL-3.0: licenses\\LGPL-3.0.txt, with the GPL-3.0 it adds to:")
say("  licenses\\GPL-3.0.txt")
say("  Copyright holders and the licences of each part: licenses\\Qt-debian-copyright.txt")
say("  Source: built without changes from Debian's source package qt6-base, version")
say("  ${source_version}, which the Debian archive keeps")
say("  (apt-get source qt6-base=${source_version}).")
say("  You may replace these DLLs with Qt ${source_upstream} built by yourself, from this source")
say("  or changed: TALMO loads them from its own folder.")
say("  Qt holds these libraries of others, built into its DLLs:")
# What the Qt build holds of its own copies of others' libraries: the features it was built
# with (a feature of Qt's copy is on, and its system- twin off).
set(qt_features "")
foreach(module core core_private gui gui_private)
    file(STRINGS "${QT_PREFIX}/mkspecs/modules/qt_lib_${module}.pri" lines
         REGEX "\\.enabled_features *=")
    foreach(line ${lines})
        string(REGEX REPLACE ".*= *" "" line "${line}")
        separate_arguments(line UNIX_COMMAND "${line}")
        list(APPEND qt_features ${line})
    endforeach()
endforeach()
if(NOT qt_features)
    message(FATAL_ERROR "Notice.cmake: no features of Qt in ${QT_PREFIX}/mkspecs/modules")
endif()
# Each row: the folder under src/3rdparty, the name, the licence, its files (blank-separated),
# the Qt feature that builds it in (zlib: always, unless the system's).
set(qt_parts
    "freetype|FreeType|FreeType License (FTL), chosen of FTL or GPL-2.0|LICENSE.txt ZLIB-LICENSE.txt BDF-LICENSE.txt PCF-LICENSE.txt|freetype"
    "harfbuzz-ng|HarfBuzz|MIT|COPYING|harfbuzz"
    "pcre2|PCRE2|BSD-3-Clause (its JIT BSD-2-Clause)|LICENCE LICENCE-SLJIT|pcre2"
    "libjpeg|libjpeg-turbo|IJG, BSD-3-Clause and zlib License|LICENSE ijg-license.txt zlib-license.txt|jpeg"
    "libpng|libpng|libpng License 2|LICENSE|png"
    "zlib|zlib|zlib License|LICENSE|"
    "double-conversion|double-conversion|BSD-3-Clause|LICENSE|doubleconversion"
    "md4c|MD4C|MIT|LICENSE.md|textmarkdownreader")
foreach(row ${qt_parts})
    row_fields("${row}")
    string(REGEX REPLACE ".*\\|" "" feature "${row}")
    set(twin system-${feature})
    if(NOT feature)
        set(twin system-zlib)
    endif()
    if((feature AND NOT feature IN_LIST qt_features) OR twin IN_LIST qt_features)
        continue() # not built, or the system's
    endif()
    set(dir "${qt}/src/3rdparty/${row_key}")
    file(READ "${dir}/qt_attribution.json" attribution)
    string(REGEX MATCH "\"Version\": *\"([^\"]+)\"" _ "${attribution}")
    licence_text_in("Qt-${row_name}" "${dir}" ${row_files})
    say("    ${row_name} ${CMAKE_MATCH_1}: ${row_licence}: licenses\\Qt-${row_name}.txt")
endforeach()

# The MinGW runtime that the programs and Qt link.
package_version(gcc-mingw-w64-x86-64-posix-runtime gcc_version)
package_version(mingw-w64-x86-64-dev mingw_version)
set(gcc_dlls "")
set(pthread_dlls "")
string(REPLACE "|" ";" MINGW_DLLS "${MINGW_DLLS}")
foreach(dll ${MINGW_DLLS})
    get_filename_component(name "${dll}" NAME)
    if(name MATCHES "winpthread")
        list(APPEND pthread_dlls "${name}")
    else()
        list(APPEND gcc_dlls "${name}")
    endif()
endforeach()
list(JOIN gcc_dlls ", " gcc_dlls)
list(JOIN pthread_dlls ", " pthread_dlls)
licence_text(GCC-runtime /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright)
licence_text(winpthreads /usr/share/doc/mingw-w64-x86-64-dev/copyright)
upstream_version("${gcc_version}" gcc_upstream)
upstream_version("${mingw_version}" mingw_upstream)
say("")
say("The GCC ${gcc_upstream} runtime libraries of MinGW-w64")
say("  Files: ${gcc_dlls}, and parts linked into the programs")
say("  Debian package gcc-mingw-w64-x86-64-posix-runtime, version ${gcc_version}")
say("  Licence: GPL-3.0 with the GCC Runtime Library Exception 3.1:")
say("  licenses\\GCC-runtime.txt (Debian's copyright file, with the exception),")
say("  licenses\\GPL-3.0.txt")
say("")
say("winpthreads of MinGW-w64 ${mingw_upstream}")
say("  Files: ${pthread_dlls}")
say("  Debian package mingw-w64-x86-64-dev, version ${mingw_version}")
say("  Licence: MIT and BSD-3-Clause: licenses\\winpthreads.txt (Debian's copyright file)")

# The libraries linked into TALMO's programs, each built from Debian's source package; libjpeg-turbo
# and giflib where the build has them.
# Each row: the source package, the name, the licence, its files (blank-separated).
set(linked
    "libpng1.6|libpng|libpng License 2|LICENSE"
    "geographiclib|GeographicLib|MIT|LICENSE.txt"
    "libjpeg-turbo|libjpeg-turbo|IJG, BSD-3-Clause and zlib License|LICENSE.md README.ijg"
    "giflib|giflib|MIT|COPYING")
foreach(row ${linked})
    row_fields("${row}")
    debian_source(${row_key})
    if(NOT source_tree)
        if(row_key STREQUAL "libpng1.6" OR row_key STREQUAL "geographiclib")
            message(FATAL_ERROR "Notice.cmake: no source of ${row_key} in ${SOURCES}")
        endif()
        continue()
    endif()
    licence_text_in("${row_name}" "${source_tree}" ${row_files})
    say("")
    say("${row_name} ${source_upstream}")
    say("  Linked into TALMO.exe and talmo-cli.exe")
    say("  Built from Debian's source package ${row_key}, version ${source_version}")
    say("  Licence: ${row_licence}: licenses\\${row_name}.txt")
endforeach()

package_version(libz-mingw-w64-dev zlib_version)
upstream_version("${zlib_version}" zlib_upstream)
licence_text(zlib /usr/share/doc/libz-mingw-w64-dev/copyright)
say("")
say("zlib ${zlib_upstream}")
say("  Linked into TALMO.exe and talmo-cli.exe")
say("  Debian package libz-mingw-w64-dev, version ${zlib_version}")
say("  Licence: zlib License: licenses\\zlib.txt (Debian's copyright file)")

# Notepad shows either line end; CRLF is the system's own.
string(REPLACE "\n" "\r\n" notice "${notice}")
file(WRITE "${DIR}/NOTICE.txt" "${notice}")
