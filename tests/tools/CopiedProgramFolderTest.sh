#!/usr/bin/env bash
# A copied program folder runs on its own: the book tool of the copy loads the copy's libraries and
# data while the build's program folders are hidden, and no program of the folder names a run path
# outside it.
#   CopiedProgramFolderTest.sh <build/generated> <build/bin>
set -euo pipefail
generated=$(cd "$1" && pwd)
bin=$(cd "$2" && pwd)
work=$(mktemp -d)
generatedHidden="$generated.hidden.$$"
binHidden="$bin.hidden.$$"
restore() {
    if [ -d "$generatedHidden" ]; then mv "$generatedHidden" "$generated"; fi
    if [ -d "$binHidden" ]; then mv "$binHidden" "$bin"; fi
    rm -rf "$work"
}
trap restore EXIT

cp -a "$generated" "$work/bin"
for program in didivov didivov_book libdizedozev.so librozadizo.so libmiddledll.so PlugIn/RoomArea/roomarea.plg.so; do
    paths=$(readelf -d "$work/bin/$program" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]/\2/p')
    if printf '%s\n' "$paths" | tr ':' '\n' | grep -v '^$' | grep -qv '^\$ORIGIN'; then
        echo "$program has a run path outside its folder: $paths" >&2
        exit 1
    fi
done

mv "$generated" "$generatedHidden"
mv "$bin" "$binHidden"
"$work/bin/didivov_book" "$work/bin/User/示例工程/示例工程.VLZ" "$work/book.txt" --summary > "$work/summary.txt"
grep -q '负荷' "$work/summary.txt"
test -s "$work/book.txt"
# --bin names the folder to work from; a folder that is none is refused.
mv "$generatedHidden" "$generated"
mv "$binHidden" "$bin"
"$generated/didivov_book" --bin "$work/bin" "$work/bin/User/示例工程/示例工程.VLZ" "$work/book2.txt" > /dev/null
test -s "$work/book2.txt"
if "$generated/didivov_book" --bin "$work/none" "$work/bin/User/示例工程/示例工程.VLZ" "$work/book3.txt" 2> "$work/err.txt"; then
    echo "a missing program folder was taken" >&2
    exit 1
fi
grep -q 'SysParam.dat' "$work/err.txt"
echo "copied program folder runs on its own"
