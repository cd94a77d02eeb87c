#!/bin/sh
# The folders of src/ are layers: each may include only folders below it, and
# only the platform folder includes the system's own headers, and only the
# machine folder holds vector code. Some folders stand beside lower ones
# rather than above them: the data knows no output and no files, and the
# chart no files.
cd "$(dirname "$0")/.." || exit 1
rank() {
  case $1 in
    platform | errors | machine) echo 0 ;;
    stop | text) echo 1 ;;
    number) echo 2 ;;
    bytes | input) echo 3 ;;
    console) echo 4 ;;
    files) echo 5 ;;
    data) echo 6 ;;
    chart) echo 7 ;;
    driver) echo 8 ;;
    *) echo 99 ;;
  esac
}
# The folders below $1 that it may not include all the same.
beside() {
  case $1 in
    data) echo "bytes console files" ;;
    chart) echo "files" ;;
  esac
}
found=$(
  for file in $(find src -name '*.h' -o -name '*.cpp'); do
    from=$(echo "$file" | cut -d/ -f2)
    for to in $(sed -n 's|^#include "\([a-z_]*\)/.*|\1|p' "$file"); do
      if [ "$to" != "$from" ] && [ "$(rank "$to")" -ge "$(rank "$from")" ]; then
        echo "$file includes $to/, which is not below $from/"
      fi
      for apart in $(beside "$from"); do
        if [ "$to" = "$apart" ]; then
          echo "$file includes $to/, which $from/ stands beside"
        fi
      done
    done
    if [ "$from" != platform ] &&
      grep -Eq '^#include <(unistd|fcntl|poll|signal|termios|iconv|locale|stdlib|pty|sys/[a-z]+)\.h>' "$file"; then
      echo "$file includes a system header; only src/platform/ may"
    fi
    if [ "$from" != machine ] && grep -Eq 'ZUNTA_VECTOR|intrin\.h|_mm_' "$file"; then
      echo "$file holds vector code; only src/machine/ may"
    fi
  done
)
if [ -n "$found" ]; then
  echo "$found"
  exit 1
fi
