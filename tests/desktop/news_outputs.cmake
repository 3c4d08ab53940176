# cmake -DSOURCE_DIR=<repository> -DWORK_DIR=<folder> -P news_outputs.cmake: the changelogs and
# the software centre's releases made from a NEWS of two releases whose items hold what XML,
# CMake's lists and the Debian format treat specially, and the refusal of malformed ones.
# With -DPARSE=<NEWS> it only reads that file, for the refusals.
include(${SOURCE_DIR}/cmake/News.cmake)
set(PROJECT_VERSION 1.1.0)
set(KESTRIN_MAINTAINER "Kestrin developers <kestrin@example.org>")

if(DEFINED PARSE)
    kestrin_read_news(${PARSE} ${WORK_DIR}/changelog ${WORK_DIR}/changelog.rpm)
    return()
endif()

file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/NEWS [=[
Kestrin 1.1.0 (2024-02-29)

  * Names with & and <b> are kept; so are [brackets].
  * A long item
    on two lines.

Kestrin 1.0.0 (2027-01-01)

  * First.
]=])
kestrin_read_news(${WORK_DIR}/NEWS ${WORK_DIR}/changelog ${WORK_DIR}/changelog.rpm)

function(expect_file file expected)
    file(READ ${file} actual)
    if(NOT actual STREQUAL expected)
        message(FATAL_ERROR "${file} is\n${actual}\nexpected\n${expected}")
    endif()
endfunction()

expect_file(${WORK_DIR}/changelog [=[
kestrin (1.1.0) unstable; urgency=medium

  * Names with & and <b> are kept; so are [brackets].
  * A long item
    on two lines.

 -- Kestrin developers <kestrin@example.org>  Thu, 29 Feb 2024 00:00:00 +0000

kestrin (1.0.0) unstable; urgency=medium

  * First.

 -- Kestrin developers <kestrin@example.org>  Fri, 01 Jan 2027 00:00:00 +0000
]=])
expect_file(${WORK_DIR}/changelog.rpm [=[
* Thu Feb 29 2024 Kestrin developers <kestrin@example.org> - 1.1.0-1
- Names with & and <b> are kept; so are [brackets].
- A long item
  on two lines.

* Fri Jan 01 2027 Kestrin developers <kestrin@example.org> - 1.0.0-1
- First.
]=])
set(expected_xml [=[
  <releases>
    <release version="1.1.0" date="2024-02-29">
      <description>
        <ul>
          <li>Names with &amp; and &lt;b&gt; are kept; so are [brackets].</li>
          <li>A long item on two lines.</li>
        </ul>
      </description>
    </release>
    <release version="1.0.0" date="2027-01-01">
      <description>
        <ul>
          <li>First.</li>
        </ul>
      </description>
    </release>
  </releases>]=])
if(NOT KESTRIN_RELEASES_XML STREQUAL expected_xml OR NOT KESTRIN_RELEASE_DATE STREQUAL 2024-02-29)
    message(FATAL_ERROR "releases of ${KESTRIN_RELEASE_DATE}:\n${KESTRIN_RELEASES_XML}")
endif()

# Each malformed NEWS is refused with the reason.
set(refusals
    "Kestrin 1.0.0 (2024-02-29)\n\n  * An older newest release.\n|the newest release is 1.0.0"
    "Kestrin 1.1.0 (29.02.2024)\n|expected \"Kestrin <version>"
    "Kestrin 1.1.0 (2024-02-29)\n\n * One space short.\n|NEWS:3: expected a release, an item"
    "\n|names no release")
foreach(refusal IN LISTS refusals)
    string(REPLACE "|" ";" refusal "${refusal}")
    list(GET refusal 0 news)
    list(GET refusal 1 reason)
    file(WRITE ${WORK_DIR}/bad/NEWS "${news}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DWORK_DIR=${WORK_DIR}/bad
            -DPARSE=${WORK_DIR}/bad/NEWS -P ${CMAKE_CURRENT_LIST_FILE}
        RESULT_VARIABLE status ERROR_VARIABLE error OUTPUT_QUIET)
    # CMake wraps its error messages at a width, wherever the path puts the break.
    string(REGEX REPLACE "[ \n]+" " " error "${error}")
    string(FIND "${error}" "${reason}" found)
    if(status EQUAL 0 OR found EQUAL -1)
        message(FATAL_ERROR "NEWS \"${news}\" gave status ${status} and: ${error}")
    endif()
endforeach()
