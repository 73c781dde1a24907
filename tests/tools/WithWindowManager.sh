#!/usr/bin/env bash
# Runs a command on a virtual screen of its own under a window manager, as a user's desktop shows
# windows: a fresh Xvfb on a display it chooses itself (tests run in parallel) and openbox on it.
#   WithWindowManager.sh <command> [arguments...]
# DIDIVOV_SCREEN sets the screen size (default 1600x1000). The command's exit status is returned.
set -euo pipefail
size="${DIDIVOV_SCREEN:-1600x1000}"
for program in Xvfb openbox; do
    if ! command -v "$program" > /dev/null; then
        echo "$program is missing: ./run.sh installs it (packages xvfb, openbox)" >&2
        exit 1
    fi
done

work=$(mktemp -d)
xvfb=""
cleanup() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2> /dev/null || true; wait "$xvfb" 2> /dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb writes its display number into the pipe once it takes connections; the read waits for it.
mkfifo "$work/display"
# Without GLX, which the program does not use and which costs Xvfb half its start.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset -extension GLX 3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
display=""
read -r display < "$work/display" || true
if [ -z "$display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=1
# The window manager's settings and caches stay in the work folder.
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"

# Windows that ask for no place of their own are centred on the screen, as desktops place them:
# openbox's own choice for a screen that a maximised window fills is a random one. No menu is read.
mkdir -p "$XDG_CONFIG_HOME/openbox"
cat > "$XDG_CONFIG_HOME/openbox/menu.xml" << 'MENU'
<openbox_menu xmlns="http://openbox.org/3.4/menu"><menu id="root-menu" label="Openbox"/></openbox_menu>
MENU
cat > "$XDG_CONFIG_HOME/openbox/rc.xml" << 'RC'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application class="*"><position force="no"><x>center</x><y>center</y></position></application>
  </applications>
  <menu><file>menu.xml</file></menu>
</openbox_config>
RC

# openbox starts the command once it manages the screen and ends when the command has ended.
printf '%q ' "$@" > "$work/command"
cat > "$work/run" << EOF
#!/usr/bin/env bash
status=0
cd $(printf '%q' "$PWD")
. "$work/command" || status=\$?
echo \$status > "$work/status"
openbox --exit
EOF
chmod +x "$work/run"
# The command writes where this script writes: openbox passes its own output streams on.
openbox --startup "$work/run" || true
if [ ! -f "$work/status" ]; then
    echo "openbox did not run the command" >&2
    exit 1
fi
exit "$(cat "$work/status")"
