# Fails when a source of ours differs from what clang-format makes of it with the committed
# .clang-format. Run by CTest: cmake -DCLANG_FORMAT=... -DLIST=<file of paths> -P CheckFormat.cmake
file(STRINGS ${LIST} files)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Unformatted sources (fix with: clang-format -i <file>)")
endif()
list(LENGTH files count)
message(STATUS "${count} sources formatted")
