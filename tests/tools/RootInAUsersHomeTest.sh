#!/usr/bin/env bash
# Root with the home folder of another account (sudo -E) runs the book tool over an installation it
# may write, and over one it may not where that account's ~/.local/share is root's already: the tool
# refuses before it writes anything, naming the account, and the home stays as it was, so that the
# account is never left with files it cannot change. So it does with a home of root's own and one of
# the account's settings folders.
#   RootInAUsersHomeTest.sh <build/bin>
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "root is needed to run as root"; exit 77; }
unshare -m true 2> /dev/null || { echo "no mount namespace can be had here"; exit 77; }
bin=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/didivov-roothome.XXXXXX)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/UserAccount.sh"

cp -a "$bin" "$work/bin"
cp "$bin/User/示例工程/示例工程.VLZ" "$work/demo.VLZ"
listing() { (cd "$work/home" && find . -printf '%p %u %s %T@\n' | sort); }
for installation in writable read-only; do
    rm -rf "$work/home"
    mkdir -p "$work/home/.local/share"
    chown 65534:65534 "$work/home" "$work/home/.local"
    before=$(listing)
    book="$work/book-$installation.txt"
    status=0
    # The installation read-only in a mount namespace of the test's own: root may write any other.
    env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$work/home" unshare -m sh -c '
        if [ "$1" = read-only ]; then mount --bind "$2" "$2" && mount -o remount,bind,ro "$2" "$2"; fi
        exec "$2/didivov_book" "$3" "$4"' sh "$installation" "$work/bin" "$work/demo.VLZ" "$book" \
        2> "$work/errors-$installation.txt" || status=$?
    [ "$status" = 1 ] || fail "the $installation installation ran (status $status)" "$work/errors-$installation.txt"
    grep -q "本程序以账户root运行，而主目录$work/home属于账户nobody；" "$work/errors-$installation.txt" ||
        fail "the $installation installation does not name the home's account" "$work/errors-$installation.txt"
    [ "$(listing)" = "$before" ] || { listing > "$work/after.txt"; fail "root wrote in the home ($installation)" "$work/after.txt"; }
    [ ! -e "$book" ] || fail "a book was written ($installation)"
done
# Root with a home of its own but the account's settings folders (XDG_CONFIG_HOME and its kin kept
# by sudo -E) would leave root's files there the same way: refused alike, naming the folder.
mkdir -p "$work/roothome"
for variable in XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME; do
    rm -rf "$work/home"
    mkdir -p "$work/home"
    chown 65534:65534 "$work/home"
    before=$(listing)
    status=0
    env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$work/roothome" "$variable=$work/home/.settings" \
        "$work/bin/didivov_book" "$work/demo.VLZ" "$work/book-$variable.txt" 2> "$work/errors-$variable.txt" || status=$?
    [ "$status" = 1 ] || fail "$variable of another account ran (status $status)" "$work/errors-$variable.txt"
    grep -q "本程序以账户root运行，而${variable}所指的文件夹$work/home/.settings属于账户nobody；" "$work/errors-$variable.txt" ||
        fail "$variable's folder is not named with its account" "$work/errors-$variable.txt"
    [ "$(listing)" = "$before" ] || { listing > "$work/after.txt"; fail "root wrote in the account's folder ($variable)" "$work/after.txt"; }
done
echo "root with another account's home or settings folders writes nothing there and names the account"
