# The browser build (emcmake, emscripten 3.1.6 with clang 14 and libc++ 13).

# SQLite is C.
enable_language(C)

# -O2 (Release here), with WebAssembly's own exceptions, so that a call that may throw stays
# inside the module instead of leaving and re-entering it through JavaScript. This build was
# -Os for a miscompile of the end of a finished coroutine at -O2 seen on an earlier state of the
# code; the web suites and the same-game check pass at -O2 now, with either kind of exceptions.
# ISLET_WEB_BUILD_TYPE picks another build type for a comparison. (The plain variable too: the
# first configure has set a default before this file is read.)
set(ISLET_WEB_BUILD_TYPE Release CACHE STRING "The browser build's CMake build type")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_BUILD_TYPE ${ISLET_WEB_BUILD_TYPE} CACHE STRING "" FORCE)
set(CMAKE_BUILD_TYPE ${ISLET_WEB_BUILD_TYPE})
set(ISLET_BENCH OFF CACHE BOOL "" FORCE)

# libc++ 13 compares type_info by name pointer unless told otherwise, and a type that one
# file holds incomplete gets a second type_info there, so std::any_cast of a pointer to it fails.
add_compile_definitions(_LIBCPP_TYPEINFO_COMPARISON_IMPLEMENTATION=2)
add_compile_options(-fwasm-exceptions)
# Coroutines come from <experimental/coroutine> here (engine/core/Coroutine.h), which clang 14
# warns will go in a later release than the one this build pins.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

# CMake knows whole-archive linking for Linux only; wasm-ld takes the same flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Programs that run under node (the islet program, the tests) see the host's file system, so
# they read content/ from the source tree and write their stores where native ones do, with
# the host's environment.
set(ISLET_NODE_LINK_OPTIONS -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
  --pre-js ${CMAKE_CURRENT_LIST_DIR}/node-env.js)

# emscripten's node loader reaches for fetch() when node has one; the flag keeps it on files.
find_program(ISLET_NODE_PROGRAM node REQUIRED)
set(ISLET_NODE ${ISLET_NODE_PROGRAM} --no-experimental-fetch)

# The test programs (test_<layer>[_<folder>]) whose suites also run under node, and their
# cases that run natively only: those that kill a child process, which WebAssembly has not,
# those that capture standard output, which emscripten's descriptors cannot redirect, the
# write-ahead log's (the page's store keeps a rollback journal) and the file lock's (the page
# holds its store through a Web Lock instead; emscripten's file systems lock nothing).
set(ISLET_WEB_TESTS test_engine_core test_engine_routine test_engine_tween test_engine_prefs
  test_engine_nav test_game_refdata test_playthrough)
set(ISLET_WEB_TESTS_NATIVE_ONLY
  "PrefsStoreTest.RefusedWritesAreReportedKeptAndRetried:PrefsStoreTest.BatchLandsWholeOrNotAtAll:NavCommandTest.*:PrefsStoreTest.ALogThatDoesNotMatchItsStoreIsReportedAndKept:PrefsStoreTest.OneStoreAtATimeWhateverIsBesideIt:PrefsStoreTest.StoreWithoutSyncsKeepsWhatWasCommittedThroughAKill")
