# Makes the Debian package afresh into PACKAGE_DIR, as `make package` does.
file(REMOVE_RECURSE "${PACKAGE_DIR}")
execute_process(COMMAND "${CPACK}" -G DEB --config "${CONFIG}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed")
endif()
