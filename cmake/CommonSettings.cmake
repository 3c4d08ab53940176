# Compile settings shared by every target: link kestrin_common instead of repeating flags.
add_library(kestrin_common INTERFACE)
target_compile_features(kestrin_common INTERFACE cxx_std_20)
# One include root, the repository's, so every include names its layer: "platform/FileList.h".
target_include_directories(kestrin_common INTERFACE ${PROJECT_SOURCE_DIR})
if(MSVC)
    target_compile_options(kestrin_common INTERFACE /W4 /utf-8 $<$<BOOL:${KESTRIN_WERROR}>:/WX>)
else()
    target_compile_options(kestrin_common INTERFACE
        -Wall -Wextra -Wpedantic
        -Wold-style-cast -Woverloaded-virtual -Wnon-virtual-dtor -Wshadow -Wcast-qual
        $<$<BOOL:${KESTRIN_WERROR}>:-Werror>)
endif()
target_compile_definitions(kestrin_common INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)

if(KESTRIN_SANITIZE)
    target_compile_options(kestrin_common INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(kestrin_common INTERFACE -fsanitize=address,undefined)
endif()
