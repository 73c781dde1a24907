# Sourced by the tests that run the tools as a user of their own over a program folder that user
# may not write: as_user runs a command as that user with $work/home as its home (root reads and
# writes whatever the permissions say, so a root run goes as "nobody"); fail ends the test with a
# message and the files that show why.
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
