#!/usr/bin/env bash
# A copied program folder that its user may not write, run by a user of its own (root reads and
# writes whatever the permissions say, so a root run goes as "nobody"): the book tool works from
# the per-user copy of the data and the libraries of the program folder, and writes the
# demonstration project's loads exactly as a writable folder does, without a word of failure. A
# project the user may not read is refused with that cause, and a program folder without the
# psychrometric library refuses the run with one message; both end the tool with a failure. A
# plug-in of the program folder that loads libmiddledll.so from the path it is given reads the
# project through it.
#   ReadOnlyProgramFolderTest.sh <build/bin> <middle probe plug-in>
set -euo pipefail
bin=$(cd "$1" && pwd)
probe=$2
# Under /tmp, which every user may pass through, unlike a temporary folder of root's own.
work=$(mktemp -d /tmp/didivov-readonly.XXXXXX)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/home"
demo="$bin/User/示例工程/示例工程.VLZ"

as_user() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups env -u XDG_DATA_HOME HOME="$work/home" "$@"
    else
        env -u XDG_DATA_HOME HOME="$work/home" "$@"
    fi
}
fail() {
    echo "$1" >&2
    shift
    for file in "$@"; do echo "--- $file" >&2; cat "$file" >&2; done
    exit 1
}

cp -a "$bin" "$work/bin"
mkdir "$work/bin/PlugIn/Probe"
cp "$probe" "$work/bin/PlugIn/Probe/probe.plg.so"
printf 'MiddleProbe\r\n' >> "$work/bin/PlugConfig.data"
cp "$demo" "$work/writable.VLZ"
"$work/bin/didivov_book" "$work/writable.VLZ" "$work/writable.txt" --summary > "$work/writable-summary.txt" 2> "$work/writable-err.txt" ||
    fail "the writable program folder did not write the book" "$work/writable-err.txt"
grep -q '总冷负荷' "$work/writable-summary.txt" || fail "no loads" "$work/writable-summary.txt"

chmod -R a-w "$work/bin"
cp "$demo" "$work/home/demo.VLZ"
cp "$demo" "$work/home/closed.VLZ"
printf 'MiddleProbe\r\n' > "$work/home/OutPutConfig.data"
if [ "$(id -u)" -eq 0 ]; then chown -R 65534:65534 "$work/home" && chown 0:0 "$work/home/closed.VLZ"; fi
chmod 600 "$work/home/closed.VLZ"
[ "$(id -u)" -eq 0 ] || chmod 000 "$work/home/closed.VLZ"

if ! as_user "$work/bin/didivov_book" "$work/home/demo.VLZ" "$work/home/book.txt" --summary \
        > "$work/summary.txt" 2> "$work/err.txt"; then
    fail "the read-only program folder failed" "$work/err.txt"
fi
if grep -E '异常|错误|只读|未找到|无法' "$work/err.txt"; then
    fail "the read-only program folder told of a failure" "$work/err.txt"
fi
diff "$work/writable-summary.txt" "$work/summary.txt" ||
    fail "the loads differ from those of the writable program folder"
test -s "$work/home/book.txt"
test -f "$work/home/.local/share/didivov/System/SysParam.dat" || fail "no per-user copy of the data"
if [ -e "$work/home/.local/share/didivov/librozadizo.so" ]; then fail "the per-user copy holds a library"; fi
grep -q '^children=1 ' "$work/home/MiddleProbe.config" ||
    fail "the plug-in did not read the project through the library it was pointed at" "$work/home/MiddleProbe.config"

if as_user "$work/bin/didivov_book" "$work/home/closed.VLZ" "$work/home/closed.txt" 2> "$work/closed-err.txt"; then
    fail "a project the user may not read was taken" "$work/closed-err.txt"
fi
grep -q '没有读取工程文件' "$work/closed-err.txt" || fail "the cause is not named" "$work/closed-err.txt"
if grep -q '只读' "$work/closed-err.txt"; then fail "an unreadable project is called read-only" "$work/closed-err.txt"; fi

chmod -R u+w "$work/bin"
rm "$work/bin/librozadizo.so"
if "$work/bin/didivov_book" "$work/writable.VLZ" "$work/nolib.txt" --summary > "$work/nolib-summary.txt" \
        2> "$work/nolib-err.txt"; then
    fail "a run without the psychrometric library was taken" "$work/nolib-err.txt"
fi
[ "$(grep -c 'librozadizo.so' "$work/nolib-err.txt")" -eq 1 ] || fail "not one message" "$work/nolib-err.txt"
if [ -s "$work/nolib-summary.txt" ] || [ -e "$work/nolib.txt" ]; then fail "loads were written without the library"; fi
echo "read-only program folder computes as a writable one"
