# Run by CPack after it made the zip: the Linux package beside it, made by
# packaging/linux/make-deb.sh from the CPACK_CARVELLA_* settings of CMakeLists.txt.
execute_process(
  COMMAND bash ${CPACK_CARVELLA_SOURCE_DIR}/packaging/linux/make-deb.sh ${CPACK_CARVELLA_SOURCE_DIR}
          ${CPACK_CARVELLA_EXE} ${CPACK_PACKAGE_VERSION} ${CPACK_CARVELLA_OUTPUT_DIR}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "CPack: the Linux package was not made")
endif()
message(STATUS "CPack: - package: ${CPACK_CARVELLA_OUTPUT_DIR}/carvella_${CPACK_PACKAGE_VERSION}_all.deb generated.")
