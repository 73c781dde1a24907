#!/usr/bin/env bash
# Set-up, build and start of DID-IVOV.
#   ./run.sh        install what is missing, build, start the program
#   ./run.sh test   install what is missing, build, run every test
#   ./run.sh build  install what is missing, build only
#   ./run.sh sanitize  install what is missing, build in build-asan with AddressSanitizer and
#                   UndefinedBehaviorSanitizer, run every test there; any finding fails
#   ./run.sh screenshot [picture.png]  picture of the main window with a calculated demonstration
#                   project (tools/screenshot.sh; default build/screenshot/main-window.png)
set -euo pipefail
cd "$(dirname "$0")"
SRC="$PWD"
BUILD="$SRC/build"
mode="${1:-run}"

PACKAGES=(g++ cmake ninja-build ccache mold qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libsqlite3-dev sqlite3
          qt6-charts-dev qt6-svg-dev libqt6opengl6-dev qt6-image-formats-plugins qt6-5compat-dev libxlsxwriter-dev libdxflib-dev
          libgtest-dev fonts-noto-cjk fonts-wqy-microhei libgl-dev qt6-translations-l10n
          poppler-utils unzip libxml2-utils xvfb openbox)

# DIDIVOV_JOBS caps the parallel compilers and tests (several builds sharing one machine).
jobs_wanted() {
  echo "${DIDIVOV_JOBS:-$(nproc)}"
}

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  local dir="${1:-$BUILD}"
  shift || true
  # ccache keyed on paths relative to the source folder, so a fresh clone elsewhere reuses the cache.
  export CCACHE_BASEDIR="$SRC"
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  export CCACHE_NOHASHDIR=1
  # Two builds (plain and sanitizer) and their history must fit, or CI starts cold.
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
  local jobs
  jobs=$(jobs_wanted)
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$SRC" -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir" -j "$jobs"
}

# The sources as a build reads them: every file's name, size and time of change, but those of git and
# of the build folders.
source_state() {
  find "$SRC" -path "$SRC/.git" -prune -o -path "$SRC/build*" -prune -o -type f -printf '%P %s %T@\n' |
    LC_ALL=C sort | sha1sum | cut -d' ' -f1
}

# The tests write many small SQLite files and sync every write: on a disk they spent most of their
# time waiting for it, in memory (tmpfs) the same syncs cost nothing.
# A small /dev/shm (a container's 64 MB) is passed over: the tests' files would not fit.
test_temp() {
  local free_kb
  free_kb=$(df -Pk /dev/shm 2>/dev/null | awk 'NR==2 {print $4}')
  if [ -w /dev/shm ] && [ "${free_kb:-0}" -ge 1048576 ]; then
    TMPDIR=$(mktemp -d /dev/shm/didivov-test.XXXXXX)
    export TMPDIR
    trap 'rm -rf "$TMPDIR"' EXIT
  fi
}

install_missing
if [ "$mode" = sanitize ]; then
  # Without optimisation: the instrumented code compiles in 60 % of the time -O1 takes, and the
  # tests, whose time goes to SQLite, Qt and the sanitizers' own bookkeeping, run about as fast.
  # -g1 is enough for the reports' stack lines. Each test executable runs its cases in one process:
  # a process under the sanitizers costs more to start than most cases take.
  # The tests' own code, compiled alike in both builds, is linked from the plain build's objects
  # while build/ was last built of the sources as they are; else it is compiled here.
  ASAN="$SRC/build-asan"
  objects_from=""
  if [ -f "$BUILD/sources.built" ] && [ "$(cat "$BUILD/sources.built")" = "$(source_state)" ]; then
    objects_from="$BUILD"
  fi
  if [ -f "$ASAN/build.ninja" ] &&
     [ "$(sed -n 's/^DIDIVOV_TEST_OBJECTS_FROM:[A-Z]*=//p' "$ASAN/CMakeCache.txt")" != "$objects_from" ]; then
    cmake -S "$SRC" -B "$ASAN" -DDIDIVOV_TEST_OBJECTS_FROM="$objects_from"
  fi
  build "$ASAN" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
        -DCMAKE_C_FLAGS_DEBUG="-O0 -g1" -DDIDIVOV_SANITIZE=ON -DDIDIVOV_TEST_EACH_CASE=OFF \
        -DDIDIVOV_TEST_OBJECTS_FROM="$objects_from"
else
  # Without debug information (as the developers' builds): a cold build costs a third less.
  # On CI (CI=true) each test executable runs its cases in one process, as under the sanitizers:
  # starting a process per case cost the two cores as much as the cases themselves.
  # The benchmarks, which CI never runs, cost it a twentieth of this build: they stay in every
  # other build.
  each_case=ON
  bench=ON
  [ "${CI:-}" = true ] && each_case=OFF && bench=OFF
  # What the build was of, once it is built: the sanitizer build takes its test objects then.
  sources=$(source_state)
  rm -f "$BUILD/sources.built"
  build "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DDIDIVOV_TEST_EACH_CASE="$each_case" \
        -DDIDIVOV_BENCH="$bench"
  echo "$sources" > "$BUILD/sources.built"
fi

case "$mode" in
  test)
    export QT_QPA_PLATFORM=offscreen
    test_temp
    ctest --test-dir "$BUILD" --output-on-failure -j "$(jobs_wanted)"
    ;;
  build)
    ;;
  sanitize)
    export QT_QPA_PLATFORM=offscreen
    test_temp
    # Leaks inside system libraries (fontconfig, dbus) are not ours: tools/lsan.supp names them.
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0"
    export LSAN_OPTIONS="suppressions=$SRC/tools/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    ctest --test-dir "$ASAN" --output-on-failure -j "$(jobs_wanted)"
    ;;
  screenshot)
    exec "$SRC/tools/screenshot.sh" "${@:2}"
    ;;
  run|*)
    # The program writes into its folder (recent projects, settings, the demonstration project's
    # edits): so it runs from a copy of its own, which takes every file the build has written anew
    # since, from the program folder as the build wrote it.
    RUN="$BUILD/run"
    mkdir -p "$RUN"
    cp -a -u --remove-destination "$BUILD/generated/." "$RUN/"
    # Without a project named, the demonstration project the build wrote into the program folder.
    if [ $# -le 1 ] && [ -f "$RUN/User/示例工程/示例工程.VLZ" ]; then
      exec "$RUN/didivov" "$RUN/User/示例工程/示例工程.VLZ"
    fi
    exec "$RUN/didivov" "${@:2}"
    ;;
esac
