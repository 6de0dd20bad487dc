#!/usr/bin/env bash
# Shared by run.sh and test.sh: installs what the build needs on a Debian or
# Ubuntu machine, then configures and builds into the given directory.
set -euo pipefail

# Debian packages the program and its tests need; "locales" gives the tests
# localedef, with which they build the Italian locale they run the program in.
packages=(g++ cmake make pkg-config libncurses-dev libasound2-dev libgtest-dev tmux locales)
# The fuzz targets need clang and its libFuzzer runtime.
fuzz_packages=(clang-14 libclang-rt-14-dev)

# install_missing [packages...]: the given packages, by default those above.
install_missing() {
  local wanted=("$@") missing=()
  [ ${#wanted[@]} -eq 0 ] && wanted=("${packages[@]}")
  for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installo i pacchetti mancanti: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

# configure <dir> [cmake options...]
configure() {
  local dir=$1
  shift
  cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# build <dir> [cmake options...]: every target, the tests included.
build() {
  configure "$@"
  cmake --build "$root/$1" -j "$(nproc)"
}

# build_program <dir>: only the program and what it needs.
build_program() {
  configure "$1"
  cmake --build "$root/$1" --target mevra -j "$(nproc)"
}

# The libFuzzer targets of fuzz/, built with clang into build-fuzz.
build_fuzzers() {
  install_missing "${fuzz_packages[@]}"
  cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DMEVRA_FUZZ=ON >/dev/null
  cmake --build "$root/build-fuzz" --target fuzzers -j "$(nproc)"
}

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
install_missing
