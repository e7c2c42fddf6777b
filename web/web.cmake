# web.cmake: the web compiler's settings for every layer, included by the top CMakeLists.txt
# when it runs under emcmake (./play-web).
#
# em++ builds against its own sysroot, so /usr/include is not on its path: the header-only
# libraries the game uses (glm, nlohmann-json for the summary line, and stb's font and
# image-writing headers) are offered one by one through a folder that holds nothing but links to
# them.
set(ANKH_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${ANKH_WEB_INCLUDE})
foreach(entry glm nlohmann stb/stb_truetype.h stb/stb_image_write.h)
  get_filename_component(name ${entry} NAME)
  if(NOT EXISTS /usr/include/${entry})
    message(FATAL_ERROR "/usr/include/${entry} is missing (tools/install-deps installs it)")
  endif()
  file(CREATE_LINK /usr/include/${entry} ${ANKH_WEB_INCLUDE}/${name} SYMBOLIC)
endforeach()
target_include_directories(ankh_glm SYSTEM INTERFACE ${ANKH_WEB_INCLUDE})

# The web standard library has coroutines only under <experimental/coroutine>; web/compat holds
# the <coroutine> that maps them into std.
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The engine catches what a component's step throws and goes on (Engine::Guarded); the web
# build must too, so C++ exceptions are caught as natively, by WebAssembly's own exception
# handling: the compiler's older way, through JavaScript, wraps every call that may throw in a
# call out to JavaScript and back, which made game.wasm a fifth bigger and every such call slow.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# -O2 rather than -O3: a few per cent smaller and no slower, and glm's small functions always
# inlined, which -O2 alone leaves as calls: together they paint the icon atlas in half the time.
# The levels' building, the game's rules and the session, which run once or lightly each frame,
# are built for size instead (the top CMakeLists.txt): -Os on the renderer's drawing on the CPU
# made it several times slower.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
target_compile_definitions(ankh_glm INTERFACE GLM_FORCE_INLINE)
