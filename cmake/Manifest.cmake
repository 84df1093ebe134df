# The programs' application manifest, cmake/program.manifest.in.
#
# Windows 8.1 and later tell a program no newer version than the newest its
# manifest declares support for; without one, 8.1, 10 and 11 all report
# themselves as 8 (6.2.9200). The manifest lists the supportedOS ids of
# Vista, 7, 8, 8.1 and 10 in that order (the 10 id covers 11), so that the
# report's O/S line tells the version the machine runs.
#
# It also declares the programs aware of the display's resolution (system
# DPI awareness, Vista and later): at 144 dots per inch (150 %) Windows then
# lets them lay out their dialogs in the true resolution instead of
# stretching a 96-dot picture of them, which blurs the text. The wizard's
# page picture grows with the page, and the tray takes the image of the
# system's small-icon size from its icon.
#
# Windows 95, 98, ME, NT 4.0 and 2000 do not read manifests. Windows XP and
# Vista ignore the compatibility section. XP refuses to start a program
# whose manifest holds an element of the assembly namespace (asm.v1) that
# it does not know, but passes over elements of other namespaces: the
# compatibility section and the DPI setting therefore stand in namespaces
# of their own. No comments in the file, which XP's parser must take too.
#
# Deliberately absent: a requestedExecutionLevel, which would end the file
# and registry virtualization that Vista and later give programs written
# before Vista; and a dependency on Common Controls 6, which would change
# the wizard's look and behaviour from XP on.

# qel_program_manifest(TARGET FILE): embeds the manifest, filled in for
# TARGET, whose file is FILE (e.g. QELPR.EXE), as resource 1 of type
# RT_MANIFEST.
function(qel_program_manifest target file)
    set(QEL_MANIFEST_FILE ${file})
    get_filename_component(QEL_MANIFEST_NAME ${file} NAME_WE)
    set(QEL_MANIFEST_PATH ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/program.manifest.in ${QEL_MANIFEST_PATH} @ONLY)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/manifest.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    # The resource compiler does not know that the .rc reads the manifest.
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${QEL_MANIFEST_PATH})
endfunction()
