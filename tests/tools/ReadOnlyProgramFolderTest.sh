#!/usr/bin/env bash
# A copied program folder that its user may not write, run by a user of its own (root reads and
# writes whatever the permissions say, so a root run goes as "nobody"): the book tool works from
# the per-user copy of the data and the libraries of the program folder, and writes the
# demonstration project's loads exactly as a writable folder does, without a word of failure. A
# project the user may not read is refused with that cause, and a program folder without the
# psychrometric library refuses the run with one message; both end the tool with a failure. A
# plug-in of the program folder that loads libmiddledll.so from the path it is given reads the
# project through it. A project in a folder the user may not enter is named so. A second program
# folder whose data hold one more city has a copy of its own;
# the city of a newer installation in the place of the first is brought into the user's copy,
# beside the user's own, and told once; a room use it ships under the name of the user's is left
# out and named; four book tools started together after an update each write their book. A lock
# file left behind empty, by another host, read-only or by another account stops no start.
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

. "$(dirname "$0")/UserAccount.sh"

cp -a "$bin" "$work/bin"
mkdir "$work/bin/PlugIn/Probe"
cp "$probe" "$work/bin/PlugIn/Probe/probe.plg.so"
printf 'MiddleProbe\r\n' >> "$work/bin/PlugConfig.data"
cp "$demo" "$work/writable.VLZ"
"$work/bin/didivov_book" "$work/writable.VLZ" "$work/writable.txt" --summary > "$work/writable-summary.txt" 2> "$work/writable-err.txt" ||
    fail "the writable program folder did not write the book" "$work/writable-err.txt"
grep -q '总冷负荷' "$work/writable-summary.txt" || fail "no loads" "$work/writable-summary.txt"

cp -a "$work/bin" "$work/newer"
sqlite3 "$work/newer/System/SysData.dat" "insert into WeatherData (Lib_name, Country, Area, City) values ('测试', '中国', '测试', '新城')"
chmod -R a-w "$work/bin" "$work/newer"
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
copies="$work/home/.local/share/didivov"
# The copy of a program folder, beside its lock file.
copy_of() { find "$copies" -mindepth 1 -maxdepth 1 -type d -name "$1-*"; }
copy=$(copy_of bin)
test -f "$copy/System/SysParam.dat" || fail "no per-user copy of the data"
if [ -n "$(find "$copies" -name '*.so*')" ]; then fail "the per-user copy holds a program file"; fi
grep -q '^children=1 ' "$work/home/MiddleProbe.config" ||
    fail "the plug-in did not read the project through the library it was pointed at" "$work/home/MiddleProbe.config"

# A lock file left empty (a power cut between making and writing it), naming a process of another
# host (a home shared between machines), read-only, or left by a start under another account keeps
# no start waiting.
lock="$copy.lock"
for left in 'empty:' 'host:4242\ndidivov\nanother-host\n' 'read-only:4242\n' 'root:4242\n'; do
    rm -f "$lock"
    printf "${left#*:}" > "$lock"
    if [ "$(id -u)" -eq 0 ] && [ "${left%%:*}" != root ]; then chown 65534:65534 "$lock"; fi
    case "${left%%:*}" in read-only) chmod 444 "$lock" ;; root) chmod 600 "$lock" ;; esac
    as_user timeout 60 "$work/bin/didivov_book" "$work/home/demo.VLZ" "$work/home/locked-out.txt" 2> "$work/lock-err.txt" ||
        fail "a start waited on a lock file left behind (${left%%:*})" "$work/lock-err.txt"
done

cities() { sqlite3 "$1/System/SysData.dat" "select count(*) from WeatherData where City = '$2'"; }
as_user "$work/newer/didivov_book" "$work/home/demo.VLZ" "$work/home/newer.txt" 2> "$work/newer-err.txt" ||
    fail "the second program folder failed" "$work/newer-err.txt"
[ "$(cities "$(copy_of newer)" 新城)" = 1 ] || fail "the newer program folder's copy lacks its city"
[ "$(cities "$copy" 新城)" = 0 ] || fail "the older program folder's copy took the newer one's city"
sqlite3 "$copy/System/SysData.dat" "insert into WeatherData (Lib_name, Country, Area, City) values ('自定义', '中国', '测试', '自建')"
sqlite3 "$copy/System/SysData.dat" "insert into RoomOccupation (Name, LightingPower) values ('自建实验室', 20)"
chmod -R u+w "$work/bin"
sqlite3 "$work/bin/System/SysData.dat" "insert into WeatherData (Lib_name, Country, Area, City) values ('测试', '中国', '测试', '新城')"
sqlite3 "$work/bin/System/SysData.dat" "insert into RoomOccupation (Name, LightingPower) values ('自建实验室', 15)"
chmod -R a-w "$work/bin"
for run in 1 2; do
    as_user "$work/bin/didivov_book" "$work/home/demo.VLZ" "$work/home/book.txt" 2> "$work/again-$run.txt" ||
        fail "the reinstalled program folder failed" "$work/again-$run.txt"
done
[ "$(cities "$copy" 新城)" = 1 ] && [ "$(cities "$copy" 自建)" = 1 ] ||
    fail "the newer installation's city and the user's own are not both in the copy"
[ "$(cat "$work/again-1.txt" "$work/again-2.txt" | grep -c '已随新安装更新')" = 1 ] ||
    fail "the data brought forward are not told once" "$work/again-1.txt" "$work/again-2.txt"
# The user's room use keeps its name alone, and the notice says the installation's was left out.
[ "$(sqlite3 "$copy/System/SysData.dat" "select group_concat(LightingPower) from RoomOccupation where Name = '自建实验室'")" = 20.0 ] ||
    fail "the user's room use is not the only one of its name"
grep -q '房间用途“自建实验室”（与您的同名）' "$work/again-1.txt" || fail "the clash is not named" "$work/again-1.txt"

# Four book tools started together after an update take turns: each writes its book, and what was
# brought forward is told once.
chmod -R u+w "$work/bin"
sqlite3 "$work/bin/System/SysData.dat" "update WeatherData set Altitude = Altitude + 1 where City = '北京'"
sqlite3 "$work/bin/lib/Material.mdb" "insert into Material (Name, lamda) values ('新材料', 0.1)"
chmod -R a-w "$work/bin"
pids=()
for run in 1 2 3 4; do
    as_user "$work/bin/didivov_book" "$work/home/demo.VLZ" "$work/home/together-$run.txt" 2> "$work/together-$run.txt" &
    pids+=($!)
done
for run in 1 2 3 4; do
    wait "${pids[$((run - 1))]}" || fail "a book tool started together with others failed" "$work/together-$run.txt"
done
[ "$(cat "$work"/together-*.txt | grep -c '已随新安装更新')" = 1 ] ||
    fail "the data brought forward are not told once" "$work"/together-*.txt
for file in System/SysData.dat lib/Material.mdb; do
    cmp -s "$work/bin/$file" "$copy/.shipped/$file" || fail "the installed $file is not noted as taken"
done

if as_user "$work/bin/didivov_book" "$work/home/closed.VLZ" "$work/home/closed.txt" 2> "$work/closed-err.txt"; then
    fail "a project the user may not read was taken" "$work/closed-err.txt"
fi
grep -q '没有读取工程文件' "$work/closed-err.txt" || fail "the cause is not named" "$work/closed-err.txt"
if grep -q '只读' "$work/closed-err.txt"; then fail "an unreadable project is called read-only" "$work/closed-err.txt"; fi

# A project in a folder the user may not enter is named as such, not as missing.
mkdir "$work/home/locked"
cp "$demo" "$work/home/locked/demo.VLZ"
if [ "$(id -u)" -eq 0 ]; then chown -R 65534:65534 "$work/home/locked"; fi
chmod 000 "$work/home/locked"
if as_user "$work/bin/didivov_book" "$work/home/locked/demo.VLZ" "$work/home/locked.txt" 2> "$work/locked-err.txt"; then
    fail "a project in a folder the user may not enter was taken" "$work/locked-err.txt"
fi
grep -q "没有进入文件夹$work/home/locked的权限" "$work/locked-err.txt" || fail "the folder is not named" "$work/locked-err.txt"
if grep -q '不存在' "$work/locked-err.txt"; then fail "a project in a closed folder is called missing" "$work/locked-err.txt"; fi
chmod 755 "$work/home/locked"

chmod -R u+w "$work/bin"
rm "$work/bin/librozadizo.so"
if "$work/bin/didivov_book" "$work/writable.VLZ" "$work/nolib.txt" --summary > "$work/nolib-summary.txt" \
        2> "$work/nolib-err.txt"; then
    fail "a run without the psychrometric library was taken" "$work/nolib-err.txt"
fi
[ "$(grep -c 'librozadizo.so' "$work/nolib-err.txt")" -eq 1 ] || fail "not one message" "$work/nolib-err.txt"
if [ -s "$work/nolib-summary.txt" ] || [ -e "$work/nolib.txt" ]; then fail "loads were written without the library"; fi
echo "read-only program folder computes as a writable one"
