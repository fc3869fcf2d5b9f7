# The Windows program, cross-built with the MinGW-w64 toolchain file
# (cmake/mingw-w64-x86_64.cmake): the show's code plus src/windows, GL
# through a loader generated here by glad, and a folder ready to zip.
# `make windows` drives it into build/windows.

enable_language(RC)

# GLM, CLI11 and stb are headers only: Debian's serve every target. Each
# comes through a folder of its own, so the host's C library headers stay
# out of the way of MinGW's.
set(WINDOWS_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${WINDOWS_HOST_HEADERS})
foreach(folder glm CLI stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing (scripts/install-deps --windows installs it)")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${WINDOWS_HOST_HEADERS}/${folder} SYMBOLIC)
endforeach()

# The GL loader: Windows' OpenGL32 exports GL 1.1 only, so every later
# function is looked up once the context is current. glad writes the loader
# for the compatibility profile the shaders' #version 410 and the quads,
# wide lines and bitmap text need, with no GL extension (the show uses
# none), and WGL's for the context and the swap interval. --reproducible
# reads the GL registry files Debian packages with glad instead of fetching them.
find_program(GLAD_EXECUTABLE glad REQUIRED)
set(GLAD_OUT ${CMAKE_BINARY_DIR}/glad)
set(GLAD_SOURCES ${GLAD_OUT}/src/gl.c ${GLAD_OUT}/src/wgl.c)
add_custom_command(
  OUTPUT ${GLAD_SOURCES} ${GLAD_OUT}/include/glad/gl.h ${GLAD_OUT}/include/glad/wgl.h
  COMMAND ${GLAD_EXECUTABLE} --quiet --reproducible
          --api gl:compatibility=4.1,wgl=1.0
          --extensions WGL_ARB_extensions_string,WGL_ARB_create_context,WGL_ARB_create_context_profile,WGL_EXT_swap_control
          --out-path ${GLAD_OUT} c
  COMMENT "Generating the GL and WGL loader with glad"
  VERBATIM)
add_library(velmorante_glad STATIC ${GLAD_SOURCES})
target_include_directories(velmorante_glad SYSTEM PUBLIC ${GLAD_OUT}/include)

# The show's code plus the Windows backend folder. The browser's stb JPEG
# decoder and PNG writer, and the desktop's worker thread, ffmpeg arguments,
# capture progress and full GL's drawing forms are portable as they are, and serve here too.
file(GLOB_RECURSE WINDOWS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER WINDOWS_SOURCES EXCLUDE REGEX "/src/(desktop|web)/")
list(APPEND WINDOWS_SOURCES
  ${CMAKE_SOURCE_DIR}/src/web/JpegDecode.cpp
  ${CMAKE_SOURCE_DIR}/src/web/StbImageWrite.cpp
  ${CMAKE_SOURCE_DIR}/src/desktop/Background.cpp
  ${CMAKE_SOURCE_DIR}/src/desktop/CaptureArguments.cpp
  ${CMAKE_SOURCE_DIR}/src/desktop/CaptureProgress.cpp
  ${CMAKE_SOURCE_DIR}/src/desktop/FullGlDraw.cpp)

# The manifest, compiled apart: the resource compiler's command line would
# take the GL header's name in angle brackets as the shell's redirections.
add_library(velmorante_manifest OBJECT ${CMAKE_SOURCE_DIR}/src/windows/velmorante.rc)

add_executable(velmorante ${WINDOWS_SOURCES} $<TARGET_OBJECTS:velmorante_manifest>)
target_include_directories(velmorante PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_include_directories(velmorante SYSTEM PRIVATE ${WINDOWS_HOST_HEADERS})
target_compile_definitions(velmorante PRIVATE
  GLM_FORCE_CTOR_INIT
  VELMORANTE_VERSION="${PROJECT_VERSION}"
  VELMORANTE_GL_HEADER=<glad/gl.h>
  UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
# Nothing but Windows' own DLLs: the C++ runtime, libgcc and winpthread go
# into the program.
target_link_options(velmorante PRIVATE -static -static-libgcc -static-libstdc++ -municode)
target_link_libraries(velmorante PRIVATE velmorante_glad opengl32 gdi32 user32 winmm shell32)

# The program's folder as it is zipped: the program, its data, README and
# LICENSE.
set(WINDOWS_PACKAGE ${CMAKE_BINARY_DIR}/velmorante-windows)
file(GLOB WINDOWS_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
add_custom_command(TARGET velmorante POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WINDOWS_PACKAGE}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:velmorante> ${WINDOWS_DATA}
          ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE ${WINDOWS_PACKAGE}
  COMMENT "Gathering the program, its data, README and LICENSE in velmorante-windows/")
