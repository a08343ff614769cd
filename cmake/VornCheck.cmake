# The checking build, made by scripts/test beside the usual one (-DVORN_CHECK_BUILD=ON): every
# object is compiled for link-time optimisation, so that the linker sees each type of the whole
# program at once and refuses two different types of one name (the one definition rule, which
# the usual build lets pass: the linker keeps one of the two inline destructors, and the other
# type's rows are destroyed as if they had its layout), and with AddressSanitizer. Only the
# checking program vorn_check is built there (tests/CMakeLists.txt): every library of the
# program whole, and a test that runs in it.
#
# The options are kept here once: the sample that the check must refuse (tests/check) is
# compiled and linked with the same.
set(VORN_ODR_COMPILE_OPTIONS -flto -fno-fat-lto-objects)
set(VORN_ODR_LINK_OPTIONS -flto=auto -Werror=odr -Werror=lto-type-mismatch)

option(VORN_CHECK_BUILD "Build the checking program: link-time type checks and AddressSanitizer" OFF)
if(VORN_CHECK_BUILD)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "The checking build needs GCC's link-time checks of the one definition rule")
  endif()
  # Compiled without optimisation: the link-time checks read the types, not the code, and the
  # build stays a fraction of the usual one's time.
  set(CMAKE_BUILD_TYPE Check CACHE STRING "" FORCE)
  set(CMAKE_C_FLAGS_CHECK "-O0")
  set(CMAKE_CXX_FLAGS_CHECK "-O0")
  add_compile_options(${VORN_ODR_COMPILE_OPTIONS} -fsanitize=address -fno-omit-frame-pointer)
  add_link_options(${VORN_ODR_LINK_OPTIONS} -fsanitize=address)
  # Archives of objects that hold only the compiler's intermediate form need its plugin.
  find_program(VORN_GCC_AR gcc-ar REQUIRED)
  find_program(VORN_GCC_RANLIB gcc-ranlib REQUIRED)
  set(CMAKE_AR ${VORN_GCC_AR})
  set(CMAKE_RANLIB ${VORN_GCC_RANLIB})
endif()
