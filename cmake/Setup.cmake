# qel_compile_setup(OUTPUT file BINDIR folder SIDE_PICTURE bmp
#                   [SUPPORT_ADDRESS address] [DEPENDS ...]): compiles the
# setup program package/installer/qelsetup.nsi with makensis into OUTPUT,
# holding the release's files of BINDIR; DEPENDS names what those files and
# the picture are made by. SUPPORT_ADDRESS is the address of technical
# support that the setup writes for the wizard; none when empty.
function(qel_compile_setup)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT;BINDIR;SIDE_PICTURE;SUPPORT_ADDRESS"
                          "DEPENDS")
    find_program(QEL_MAKENSIS NAMES makensis REQUIRED)
    set(script ${PROJECT_SOURCE_DIR}/package/installer/qelsetup.nsi)
    add_custom_command(OUTPUT ${arg_OUTPUT}
        COMMAND ${QEL_MAKENSIS} -V2 -NOCD
                "-DVERSION=${PROJECT_VERSION}"
                "-DCOMPANY=${QEL_COMPANY}"
                "-DPRODUCT=${QEL_PRODUCT}"
                "-DCOPYRIGHT_YEARS=${QEL_COPYRIGHT_YEARS}"
                "-DBINDIR=${arg_BINDIR}"
                "-DICON=${PROJECT_SOURCE_DIR}/wizard/qelpr.ico"
                "-DSIDE_PICTURE=${arg_SIDE_PICTURE}"
                "-DSUPPORT_ADDRESS=${arg_SUPPORT_ADDRESS}"
                "-DOUTFILE=${arg_OUTPUT}"
                ${script}
        DEPENDS ${script} ${arg_DEPENDS}
        COMMENT "Compiling the setup program ${arg_OUTPUT}")
endfunction()
