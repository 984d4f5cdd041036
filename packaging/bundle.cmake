# `make bundle`: an updatable install of the client, a self-contained program folder that a user
# unpacks where he may write (his home, or /opt/<folder> he owns):
#
#     Tarvix/plomo  Tarvix/Updater  Tarvix/lib/*.so  Tarvix/help/<en|es|de>/
#
# The programs find lib/ through their run path ($ORIGIN/lib), so the folder can be moved. Unlike
# the Debian package (a system install, updated by the package manager), the Updater updates this
# folder in place from the signed releases the service publishes.
#
# Run by the "bundle" target: cmake -DBUILD_DIR=... -DOUT_DIR=... -DVERSION=... -P bundle.cmake
set(stage ${OUT_DIR}/bundle-stage)
set(folder ${OUT_DIR}/bundle/Tarvix)
file(REMOVE_RECURSE ${stage} ${OUT_DIR}/bundle)
# DESTDIR keeps the install (whose desktop entries name absolute folders) inside the stage.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${stage}
            ${CMAKE_COMMAND} --install ${BUILD_DIR} --component client --prefix /usr --strip
    OUTPUT_QUIET RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "the client's install into ${stage} failed")
endif()
file(GLOB libraries ${stage}/usr/lib*/plomo/*.so* ${stage}/usr/lib/*/plomo/*.so*)
file(MAKE_DIRECTORY ${folder}/lib)
file(COPY ${stage}/usr/bin/plomo ${stage}/usr/bin/Updater DESTINATION ${folder})
file(COPY ${libraries} DESTINATION ${folder}/lib)
file(COPY ${stage}/usr/share/plomo/help DESTINATION ${folder})
file(REMOVE_RECURSE ${stage})
# Readable by everyone, as a program folder is, whatever the umask of the build.
execute_process(COMMAND chmod -R u+rwX,go+rX,go-w ${folder})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E tar czf ${OUT_DIR}/tarvix-${VERSION}-bundle.tar.gz Tarvix
    WORKING_DIRECTORY ${OUT_DIR}/bundle)
message(STATUS "${folder}")
message(STATUS "${OUT_DIR}/tarvix-${VERSION}-bundle.tar.gz")
