# The report handed to the mail program or shown in its folder, from the
# wizard's Finish and from /report FILE /mail, with a recording MAPI32.DLL.
# One case runs a copy named QELPR95.EXE as Windows 95. Only the DLL of
# the program's folder is taken for MAPI32.DLL, never Wine's own, which
# would hand the message to this machine's mail program.
qel_add_gtest(wizard_mail_test ${CMAKE_CURRENT_LIST_DIR}/mail_test.cpp TIMEOUT 300)
target_link_libraries(wizard_mail_test PRIVATE qelwizardtest qelautomation)
add_dependencies(wizard_mail_test QELPR qelviewrec qelmapirec QELPRENU QELPRDEU QELPRDEF)
set_property(TEST wizard_mail_test APPEND PROPERTY ENVIRONMENT
    "QEL_WINDOWS=win95" "QEL_WINDOWS_PROGRAMS=QELPR95.EXE" "QEL_DLLOVERRIDES=mapi32=n")
