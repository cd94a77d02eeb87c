#!/bin/sh
# The Debian packages that each make target needs: the one list, which
# .ci/run uses too. `tools/need.sh TARGET...` installs what is missing when
# run as root, and otherwise stops with the one apt-get line to run. On a
# machine without dpkg it checks nothing.
set -e

packages_of() {
  case $1 in
    build) echo "g++ cmake make" ;;
    test) echo "g++ cmake make libgtest-dev groff-base" ;;
    bench) echo "g++ cmake make libbenchmark-dev valgrind mawk" ;;
    fuzz) echo "clang libclang-rt-14-dev cmake make" ;;
    format) echo "clang-format git" ;;
    tidy) echo "clang-tidy cmake make" ;;
    package) echo "g++ cmake make dpkg-dev lintian" ;;
    ci) echo "g++ cmake make libgtest-dev groff-base clang libclang-rt-14-dev clang-format clang-tidy git dpkg-dev lintian" ;;
    *) echo "need.sh: no such target: $1" >&2; exit 2 ;;
  esac
}

command -v dpkg-query >/dev/null 2>&1 || exit 0
missing=""
for target in "$@"; do
  for package in $(packages_of "$target"); do
    case " $missing " in *" $package "*) continue ;; esac
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing="$missing $package"
  done
done
[ -z "$missing" ] && exit 0
missing=${missing# }
if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "installing the Debian packages this needs: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  # shellcheck disable=SC2086
  apt-get install -y -q --no-install-recommends $missing
  exit 0
fi
echo "zunta needs these Debian packages: $missing" >&2
echo "install them with: sudo apt-get install $missing" >&2
exit 1
