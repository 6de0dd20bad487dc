#!/usr/bin/env bash
# Shared by run.sh and test.sh: installs what is missing on a Debian or
# Ubuntu machine, then configures and builds into the given directory.
set -euo pipefail

# Debian packages the program needs to be built.
program_packages=(g++ cmake make pkg-config libncurses-dev libasound2-dev)
# What the tests need besides: GoogleTest, tmux for the real-terminal tests,
# and "locales" for localedef, with which they build the Italian locale they
# run the program in; dpkg-dev, lintian, desktop-file-utils and man-db to
# make the Debian package and check it, its menu entry and its manual pages.
test_packages=(libgtest-dev tmux locales dpkg-dev lintian desktop-file-utils man-db)
# The fuzz targets need clang and its libFuzzer runtime.
fuzz_packages=(clang-14 libclang-rt-14-dev)

# How long, in seconds, apt-get waits while another process (another
# apt-get, an automatic update) holds the package manager's lock.
lock_wait=120

# apt_get ARGS...: apt-get, through sudo when not root, waiting for a lock
# that another process holds instead of failing at once. apt-get install
# waits for dpkg's lock itself; the lock of the package lists, which
# apt-get update takes, is waited for here.
apt_get() {
  local sudo=() errors status waited
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  for ((waited = 0; ; waited += 5)); do
    status=0
    { errors=$("${sudo[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive \
      apt-get -o DPkg::Lock::Timeout=$lock_wait "$@" 2>&1 >&3) || status=$?; } 3>&1
    if [ $status -eq 0 ] || [[ $errors != *"Could not get lock"* ]] || [ $waited -ge $lock_wait ]; then
      [ -z "$errors" ] || printf '%s\n' "$errors" >&2
      return $status
    fi
    [ $waited -eq 0 ] && echo "Un altro processo usa il gestore dei pacchetti: attendo (al più $lock_wait secondi)"
    sleep 5
  done
}

# install_missing packages...: those of the given packages that are not installed.
install_missing() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installo i pacchetti mancanti: ${missing[*]}"
  apt_get update -qq
  apt_get install -y -qq "${missing[@]}"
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
