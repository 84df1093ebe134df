#!/usr/bin/env bash
# Builds the release into build-release/ (or the folder given): the
# programs, libraries and resource modules stripped and without the test
# switches, the help files, and the setup program QELSETUP.EXE that
# installs them all. QEL_SUPPORT_ADDRESS, when set, is the address of
# technical support that the setup program writes for the wizard.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
release=${1:-$top/build-release}
bash "$top/scripts/setup.sh" >/dev/null
if [ ! -f "$release/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$release" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" -DQEL_RELEASE=ON >/dev/null
fi
if [ -n "${QEL_SUPPORT_ADDRESS+set}" ]; then
    cmake "$release" -DQEL_SUPPORT_ADDRESS="$QEL_SUPPORT_ADDRESS" >/dev/null
fi
cmake --build "$release" -j "$(nproc)"
echo "package: $release/QELSETUP.EXE"
(cd "$release" && ls -l QELSETUP.EXE bin)
