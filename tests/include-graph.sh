#!/usr/bin/env bash
# The include graph points from the platforms into the core, never the other way and never
# between the platforms: the core includes only itself; the Windows rules only the core and
# themselves; the Linux edition nothing of Windows's.
set -euo pipefail
src="${1:?source folder}"
status=0

# Quoted includes of the files in a folder, as "file: header" lines.
includes() {
    grep -rnoE '^\s*#\s*include\s*"[^"]+"' "$1" --include='*.h' --include='*.cpp' |
        sed -E 's/^([^:]+):[0-9]+:.*"([^"]+)"/\1: \2/'
}

# Every header of folder must resolve in one of the allowed folders (relative to the file's
# own folder or an include root).
check() {
    local folder="$1"
    shift
    local file header dir found root
    while IFS=': ' read -r file header; do
        dir=$(dirname "$file")
        found=""
        for root in "$dir" "$@"; do
            if [ -f "$root/$header" ]; then
                found="$root/$header"
                break
            fi
        done
        if [ -z "$found" ]; then
            echo "$file includes \"$header\", which is not in an allowed folder: $*"
            status=1
        fi
    done < <(includes "$folder")
}

check "$src/core" "$src/core"
check "$src/win32/rules" "$src/core" "$src/win32"
if grep -rnE '#\s*include\s*"rules/' "$src/win32/rules" --include='*.h' --include='*.cpp' |
    grep -vqE '"rules/[A-Za-z]+\.h"'; then
    echo "the Windows rules include something outside their folder"
    status=1
fi
# The Windows rules reach no Windows glue header: only their own folder and the core.
while IFS=': ' read -r file header; do
    case "$header" in
        rules/*) ;;
        *) [ -f "$src/core/$header" ] || { echo "$file includes \"$header\" outside the core"; status=1; } ;;
    esac
done < <(includes "$src/win32/rules")
check "$src/linux" "$src/core" "$src/linux"
if grep -rnE '#\s*include\s*["<][^">]*(win32|rules/)' "$src/linux" "$src/core"; then
    echo "the core or the Linux edition includes the Windows program's code"
    status=1
fi
if grep -rnE '#\s*include\s*["<][^">]*linux/(backend|ui)' "$src/win32" "$src/core"; then
    echo "the core or the Windows program includes the Linux edition's code"
    status=1
fi
[ "$status" -eq 0 ] && echo "every include points into the core or stays within its platform"
exit "$status"
