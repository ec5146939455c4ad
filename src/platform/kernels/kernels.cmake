# The pixel kernels as a library of their own, without Qt: included by the app's build and
# by the cross-built kernel tests (tests/kernels).
find_package(hwy REQUIRED)
add_library(sky_kernels STATIC ${CMAKE_CURRENT_LIST_DIR}/pixel_rows.cpp ${CMAKE_CURRENT_LIST_DIR}/pixel_rows_reference.cpp)
target_include_directories(sky_kernels PUBLIC ${CMAKE_CURRENT_LIST_DIR}/../..)
target_link_libraries(sky_kernels PUBLIC hwy::hwy)
# Worth the compiler's full effort outside debug builds.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/pixel_rows.cpp PROPERTIES COMPILE_OPTIONS "$<$<NOT:$<CONFIG:Debug>>:-O3>")
