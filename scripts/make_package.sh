#!/usr/bin/env bash
# Makes the Debian package mevra_VERSION_ARCH.deb in build-package/: installs
# what the build needs, builds the program alone (no tests) and packs it
# with CPack, the dependencies computed by dpkg-shlibdeps.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
install_missing "${program_packages[@]}" dpkg-dev
configure build-package -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
cmake --build "$root/build-package" --target package -j "$(nproc)"
ls "$root"/build-package/mevra_*.deb
