# The browser build, configured with emcmake: the show compiled to
# WebAssembly and WebGL 2, its data packaged for the page, and the page
# itself beside it. `make web` drives it into build/web.

# Only GLM, CLI11 and stb come from the host's headers. A plain
# -I/usr/include would also bring the host's C library headers in front of
# Emscripten's own, so each comes through a folder of its own.
set(WEB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${WEB_HOST_HEADERS})
foreach(folder glm CLI stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing (scripts/install-deps installs it)")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${WEB_HOST_HEADERS}/${folder} SYMBOLIC)
endforeach()

# The show's code plus the browser's backend folder.
file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER WEB_SOURCES EXCLUDE REGEX "/src/(desktop|windows)/")

add_executable(velmorante ${WEB_SOURCES})
set_target_properties(velmorante PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_include_directories(velmorante PRIVATE ${CMAKE_SOURCE_DIR}/src)
# Other people's headers: their warnings are not ours to fix.
target_include_directories(velmorante SYSTEM PRIVATE ${WEB_HOST_HEADERS})
target_compile_definitions(velmorante PRIVATE GLM_FORCE_CTOR_INIT VELMORANTE_VERSION="${PROJECT_VERSION}"
  VELMORANTE_GL_HEADER=<GL/glew.h>)
# Exceptions are caught in a few places (a shader file that cannot be read,
# work handed back from the build): WebAssembly's own exception handling.
# SIMD lets the compiler take the texture generators' rows four pixels at a
# time (element by element, so every value is the one the scalar code gives).
target_compile_options(velmorante PRIVATE -fwasm-exceptions -msimd128)

# Data files inside the package, except the soundtrack: the page's audio
# element streams that from beside the page.
file(GLOB WEB_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
list(REMOVE_ITEM WEB_DATA ${CMAKE_SOURCE_DIR}/data/Velmorante.mp3)
set(WEB_PRELOAD "")
foreach(file ${WEB_DATA})
  get_filename_component(name ${file} NAME)
  list(APPEND WEB_PRELOAD "SHELL:--preload-file ${file}@/${name}")
endforeach()

# The show asks for no WebGL extension: the runtime's default of enabling
# every one the browser offers costs a round trip to the browser's drawing
# process each as the window opens. The page opens the context while the
# files download and hands it over (Module.preinitializedWebGLContext).
target_link_options(velmorante PRIVATE
  -fwasm-exceptions -msimd128
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 -sGL_PREINITIALIZED_CONTEXT=1
  -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=0
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1
  "SHELL:-sEXPORTED_RUNTIME_METHODS=[FS,ccall]"
  ${WEB_PRELOAD})
set_property(TARGET velmorante APPEND PROPERTY LINK_DEPENDS ${WEB_DATA})

# The page (its parts in page/), the show's icon (the launcher's) and the
# soundtrack beside the program.
file(GLOB WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.css
  ${CMAKE_SOURCE_DIR}/web/page.js)
file(GLOB WEB_PAGE_PARTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*.js)
add_custom_target(velmorante_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_PAGE} ${CMAKE_SOURCE_DIR}/data/Velmorante.mp3
          ${CMAKE_BINARY_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/packaging/velmorante-48.png
          ${CMAKE_BINARY_DIR}/favicon.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/page
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_PAGE_PARTS} ${CMAKE_BINARY_DIR}/page
  DEPENDS ${WEB_PAGE} ${WEB_PAGE_PARTS} ${CMAKE_SOURCE_DIR}/data/Velmorante.mp3
          ${CMAKE_SOURCE_DIR}/packaging/velmorante-48.png
  COMMENT "Copying the page, its icon and the soundtrack beside the program")
add_dependencies(velmorante velmorante_page)
