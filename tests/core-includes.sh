#!/usr/bin/env bash
# The core is plain C++: every angle-bracket include must be a standard library header.
set -euo pipefail
core="${1:?core source folder}"
standard=" algorithm array cassert cctype chrono condition_variable cstddef cstdint cstdio cstdlib"
standard+=" cstring deque exception functional limits map memory mutex optional set sstream"
standard+=" stdexcept string string_view thread tuple type_traits utility variant vector "
status=0
while IFS=: read -r file _ header; do
    name=$(sed -E 's/.*<([^>]+)>.*/\1/' <<<"$header")
    if [[ "$standard" != *" $name "* ]]; then
        echo "$file includes <$name>, which is not a standard header"
        status=1
    fi
done < <(grep -rnE '^\s*#\s*include\s*<' "$core" --include='*.h' --include='*.cpp')
[ "$status" -eq 0 ] && echo "core includes only standard headers"
exit "$status"
