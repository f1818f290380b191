# Hostile pictures and SVG texts, made afresh, for the picture decoder's tests and benchmark: made
# in test and benchmark trees alike.
find_package(Qt6 6.4 REQUIRED COMPONENTS Gui)
add_library(vemo_hostile_pictures STATIC ${CMAKE_CURRENT_LIST_DIR}/hostile_pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/include/vemo_test/hostile_pictures.h)
target_include_directories(vemo_hostile_pictures PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
target_link_libraries(vemo_hostile_pictures PUBLIC Qt6::Gui)
