# Turns the translators' files (Qt Linguist .ts, one per language, named
# Project1_<language>.ts) into the core's table of translations, a C++ source.
# Unfinished and obsolete translations are left out: those texts stay Russian.
# Usage: cmake -DOUTPUT=Translations.cpp -DINPUTS="a.ts;b.ts" -P TranslationsToCpp.cmake
function(decode text out)
    string(REPLACE "&lt;" "<" text "${text}")
    string(REPLACE "&gt;" ">" text "${text}")
    string(REPLACE "&quot;" "\"" text "${text}")
    string(REPLACE "&apos;" "'" text "${text}")
    string(REPLACE "&amp;" "&" text "${text}")
    # As a C++ string literal.
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(rows "")
foreach(input IN LISTS INPUTS)
    get_filename_component(name "${input}" NAME_WE)
    string(REGEX REPLACE "^Project1_" "" language "${name}")
    file(READ "${input}" content)
    string(REGEX MATCHALL "<message>[^<]*<source>[^<]*</source>[^<]*<translation>[^<]*</translation>"
           messages "${content}")
    foreach(message IN LISTS messages)
        string(REGEX REPLACE ".*<source>([^<]*)</source>.*" "\\1" source "${message}")
        string(REGEX REPLACE ".*<translation>([^<]*)</translation>.*" "\\1" translation "${message}")
        decode("${source}" source)
        decode("${translation}" translation)
        string(APPEND rows "    {\"${language}\", \"${source}\", \"${translation}\"},\n")
    endforeach()
endforeach()

file(WRITE "${OUTPUT}.new" "// Made at build time from resources/translations/*.ts; do not edit.
#include \"Texts.h\"

namespace {
const Translation table[] = {
${rows}    {nullptr, nullptr, nullptr},
};
}  // namespace

// Constant-initialized: usable from any other initializer.
const std::span<const Translation> BuiltInTranslations(table, std::size(table) - 1);
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
