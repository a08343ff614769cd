# One folder of the system as its two libraries: vorn_<name> holds the logic (every .cpp of the
# folder and its subfolders but those whose names end in _ui) and links only what LOGIC names,
# so that no widget header can be found from it; vorn_<name>_ui holds the widgets (the *_ui.cpp
# files) and adds Qt Gui and Widgets. A new file needs no edit here.
#
#   vorn_add_layer(<name> LOGIC <libraries...> [UI <libraries...>] [PRIVATE <libraries...>])
function(vorn_add_layer name)
  cmake_parse_arguments(L "" "" "LOGIC;UI;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(ui_sources ${sources})
  list(FILTER sources EXCLUDE REGEX "_ui\\.cpp$")
  list(FILTER ui_sources INCLUDE REGEX "_ui\\.cpp$")
  if(NOT sources)
    return()  # a folder whose first files are still to come
  endif()
  # The headers are named too, so that the moc sees every one of them.
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(ui_headers ${headers})
  list(FILTER headers EXCLUDE REGEX "_ui\\.h$")
  list(FILTER ui_headers INCLUDE REGEX "_ui\\.h$")
  list(APPEND sources ${headers})
  set(has_ui ${ui_sources})
  list(APPEND ui_sources ${ui_headers})
  add_library(vorn_${name} STATIC ${sources})
  # Every library of the program, for the checking program that links them all whole.
  set_property(GLOBAL APPEND PROPERTY VORN_LIBRARIES vorn_${name})
  # Ninja reruns the moc step only when a header it already knows changes, so a header that is
  # new to the folder would get no moc output in an existing build: when the list of headers
  # changes, the step's stamps are removed, and the next build runs it again.
  set(header_list ${CMAKE_CURRENT_BINARY_DIR}/vorn_${name}_headers.txt)
  string(REPLACE ";" "\n" header_text "${headers};${ui_headers}")
  set(known_headers "")
  if(EXISTS ${header_list})
    file(READ ${header_list} known_headers)
  endif()
  if(NOT known_headers STREQUAL header_text)
    file(WRITE ${header_list} "${header_text}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/vorn_${name}_autogen/timestamp
         ${CMAKE_CURRENT_BINARY_DIR}/vorn_${name}_ui_autogen/timestamp)
  endif()
  target_include_directories(vorn_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vorn_${name} PUBLIC ${L_LOGIC} PRIVATE ${L_PRIVATE})
  if(has_ui)
    add_library(vorn_${name}_ui STATIC ${ui_sources})
    set_property(GLOBAL APPEND PROPERTY VORN_LIBRARIES vorn_${name}_ui)
    target_link_libraries(vorn_${name}_ui PUBLIC vorn_${name} ${L_UI} Qt6::Gui Qt6::Widgets)
  endif()
endfunction()
