# Every header of the modules and of the libraries' interfaces compiled alone, first and only in its
# translation unit (developers' builds and CI: QX_HEADER_CHECKS): a header that leans on what its
# includer happened to include before it fails here. Nothing is linked.
set(qx_header_check_dir "${CMAKE_CURRENT_BINARY_DIR}/header_checks")
file(GLOB qx_checked_headers RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" CONFIGURE_DEPENDS
     "${CMAKE_CURRENT_SOURCE_DIR}/qx/*.h")
list(APPEND qx_checked_headers qxfuture/qxfuture.h qxstock/qxstock.h qxmarket/qxmarket.h)
# The interface headers by the names the modules include them by (qx/td/..., qx/md/...).
file(GLOB qx_interface_headers RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}/include" CONFIGURE_DEPENDS
     "${CMAKE_CURRENT_SOURCE_DIR}/include/qx/*.h" "${CMAKE_CURRENT_SOURCE_DIR}/include/qx/*/*.h")
list(APPEND qx_checked_headers ${qx_interface_headers})
set(qx_header_check_sources "")
foreach(header IN LISTS qx_checked_headers)
  string(MAKE_C_IDENTIFIER "${header}" stem)
  set(source "${qx_header_check_dir}/${stem}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "#include \"${header}\"\n")
  list(APPEND qx_header_check_sources "${source}")
endforeach()
add_library(qx_header_checks OBJECT ${qx_header_check_sources})
target_include_directories(qx_header_checks PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/include")
target_link_libraries(qx_header_checks PRIVATE pybind11::module)
set_target_properties(qx_header_checks PROPERTIES CXX_VISIBILITY_PRESET hidden)
