# QELPR.EXE /report FILE after a real wizard run, and its command line;
# also run in this process, with the report's own strings, where the
# platform's writes can fail in the middle of a report.
qel_add_gtest(wizard_cli_test ${CMAKE_CURRENT_LIST_DIR}/cli_test.cpp
              ${CMAKE_CURRENT_LIST_DIR}/compose_test.rc TIMEOUT 300)
target_link_libraries(wizard_cli_test PRIVATE qelwizardtest qelautomation)
add_dependencies(wizard_cli_test QELPR qelviewrec QELPRENU QELPRDEU QELPRDEF)
