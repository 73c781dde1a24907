#!/usr/bin/env bash
# The book tool over a program folder its user may not write, run by a user of its own (a root run
# goes as "nobody"): what an update brought into the user's copy of the data is marked told only
# once printed, so an error output that takes nothing (full, or closed) leaves it to the next run;
# a file a section of the book needs that neither the copy nor the installation holds is named.
#   BookToolNoticeTest.sh <build/bin>
set -euo pipefail
bin=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/didivov-notice.XXXXXX)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/home"
. "$(dirname "$0")/UserAccount.sh"
# Changes the installation: a city more.
install_city() {
    chmod -R u+w "$work/bin"
    sqlite3 "$work/bin/System/SysData.dat" "insert into WeatherData (Lib_name, Country, Area, City) values ('测试', '中国', '测试', '$1')"
    chmod -R a-w "$work/bin"
}

cp -a "$bin" "$work/bin"
chmod -R a-w "$work/bin"
cp "$bin/User/示例工程/示例工程.VLZ" "$work/home/demo.VLZ"
if [ "$(id -u)" -eq 0 ]; then chown -R 65534:65534 "$work/home"; fi
book() { as_user "$work/bin/didivov_book" "$work/home/demo.VLZ" "$work/home/book.txt" "$@"; }
book 2> "$work/first.txt" || fail "the first run failed" "$work/first.txt"

for output in full closed; do
    install_city "新城$output"
    case $output in
        full) book 2> /dev/full || true ;;
        closed) book 2>&- || true ;;
    esac
    book 2> "$work/next-$output.txt" || fail "the run after failed" "$work/next-$output.txt"
    [ "$(grep -c '已随新安装更新' "$work/next-$output.txt")" = 1 ] ||
        fail "the notice the error output ($output) did not take is not told by the next run" "$work/next-$output.txt"
    book 2> "$work/again-$output.txt" || fail "the third run failed" "$work/again-$output.txt"
    if grep -q '已随新安装更新' "$work/again-$output.txt"; then fail "the notice is told twice" "$work/again-$output.txt"; fi
done

# The formulas of the book missing from the copy and from the installation.
copy=$(find "$work/home/.local/share/didivov" -mindepth 1 -maxdepth 1 -type d -name 'bin-*')
chmod -R u+w "$work/bin"
rm "$work/bin/lib/Loadformula.txt"
chmod -R a-w "$work/bin"
rm "$copy/lib/Loadformula.txt"
book 2> "$work/formula.txt" || true
grep -q "^didivov_book: 警告：用户数据目录“$copy/”中缺少：lib/Loadformula.txt，程序文件夹“$work/bin/”中也没有。" "$work/formula.txt" ||
    fail "the missing formula file is not named" "$work/formula.txt"
echo "the book tool tells the notice once it was printed and names a missing formula file"
