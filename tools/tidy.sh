#!/usr/bin/env bash
# Runs clang-tidy on src/ and tools/ with the checks of .clang-tidy, warnings as errors.
#   tools/tidy.sh BUILD_DIR JOBS            every file
#   tools/tidy.sh BUILD_DIR JOBS --changed  the files changed since the last commit that main had
# The last commit that main had is where HEAD left main: the merge base with `main` (or `origin/main`), or on
# main itself the first parent of HEAD, so that a landing is checked with what it brought. A clone without
# either branch takes the newest merge on HEAD's first-parent line, which is how branches land. A changed
# header brings in the sources that include it. A base that the history lacks (a shallow clone) checks every
# file, as does `make tidy`.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$1
jobs=$2
mode=${3:-}

run() {
    run-clang-tidy-19 -quiet -p "$build_dir" -j "$jobs" "$@"
}

if [ "$mode" != --changed ]; then
    run "$PWD/(src|tools)/"
    exit
fi

base=
for branch in main origin/main; do
    git rev-parse -q --verify "$branch^{commit}" >/dev/null || continue
    base=$(git merge-base HEAD "$branch" || true)
    [ "$base" != "$(git rev-parse HEAD)" ] || base=$(git rev-parse -q --verify 'HEAD^1' || true)
    break
done
if [ -z "$base" ]; then
    if git rev-parse -q --verify 'HEAD^2' >/dev/null; then
        base=$(git rev-parse HEAD^1)
    else
        base=$(git rev-list --first-parent --merges --max-count=1 HEAD || true)
    fi
fi
if [ -z "$base" ] || [ "$(git rev-parse --is-shallow-repository)" = true ]; then
    echo "No landed commit in the history: checking every file"
    run "$PWD/(src|tools)/"
    exit
fi

mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" -- src tools)

files=()
for file in "${changed[@]}"; do
    case $file in
    *.cpp) files+=("$file") ;;
    src/*.hpp)
        files+=("${file%.hpp}.cpp")
        # Below src/ a header is included by its path from there.
        mapfile -t users < <(git grep -lF "#include \"${file#src/}\"" -- 'src/*.cpp' 'tools/*.cpp' || true)
        files+=("${users[@]}")
        ;;
    tools/*.hpp)
        # Tools include their headers by the tool's folder or by name alone.
        mapfile -t users < <(git grep -lE "#include \"(.*/)?$(basename "$file")\"" -- 'tools/*.cpp' || true)
        files+=("${users[@]}")
        ;;
    esac
done
mapfile -t files < <(for file in "${files[@]}"; do [ -f "$file" ] && echo "$file"; done | sort -u)
echo "Checking ${#files[@]} files changed since $(git rev-parse --short "$base")"
[ ${#files[@]} -gt 0 ] || exit 0
# run-clang-tidy takes regular expressions: each path is matched whole.
patterns=()
for file in "${files[@]}"; do patterns+=("^$PWD/$(sed 's/[.+]/\\&/g' <<<"$file")\$"); done
run "${patterns[@]}"
