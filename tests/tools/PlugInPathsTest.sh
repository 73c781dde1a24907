#!/usr/bin/env bash
# A program folder named in Chinese with a plug-in that loads libmiddledll.so from the path it is
# given and writes into its settings file in the project folder, the demonstration's folder
# 示例工程: the book tool runs it, and it opens both paths as given.
#   PlugInPathsTest.sh <build/bin> <middle probe plug-in>
set -euo pipefail
bin=$(cd "$1" && pwd)
probe=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/didivov-paths.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "$1" >&2
    shift
    for file in "$@"; do echo "--- $file" >&2; cat "$file" >&2; done
    exit 1
}

program="$work/程序C"
cp -a "$bin" "$program"
mkdir "$program/PlugIn/探针"
cp "$probe" "$program/PlugIn/探针/probe.plg.so"
printf 'MiddleProbe\r\n' >> "$program/PlugConfig.data"
mkdir "$work/示例工程"
cp "$bin/User/示例工程/示例工程.VLZ" "$work/示例工程/示例工程.VLZ"
printf 'MiddleProbe\r\n' > "$work/示例工程/OutPutConfig.data"

"$program/didivov_book" "$work/示例工程/示例工程.VLZ" "$work/book.txt" 2> "$work/err.txt" ||
    fail "the book tool failed" "$work/err.txt"
settings="$work/示例工程/MiddleProbe.config"
[ -f "$settings" ] || fail "the plug-in could not write its settings file in 示例工程" "$work/err.txt"
grep -q '^children=1 ' "$settings" ||
    fail "the plug-in did not read the project through the library it was pointed at" "$settings"
echo "a plug-in in a folder named in Chinese opens the paths it is given"
