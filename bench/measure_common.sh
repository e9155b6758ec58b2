# bench/measure_common.sh - sourced by the side-by-side benchmarks (peers.sh, desktop_startup.sh):
# the build of what they run, one virtual X display for all runs, and the summary of results.
#
#   source bench/measure_common.sh
#   build_measured TARGET...      the release build with benchmarks, these targets and the program's assets
#   add_programs MAP NAME=CMD...  appends each NAME to the array `names` and its CMD to MAP
#   start_display                 Xvfb 1280 x 800 x 24 with a black root; sets DISPLAY, $work; the
#                                 sound goes to SDL's dummy driver, or with LL_SOUND_SERVER=pulse to
#                                 a PulseAudio server of the run's own playing into a null sink (a
#                                 real server's requests and timing, nothing heard)
#   fresh_home NAME R             makes a new, empty home in $work for run R of NAME; prints it
#   in_fresh_home NAME R CMD...   runs CMD with HOME and the XDG folders in a new folder of $work
#   record R NAME LINE            prints run R's figures (LINE: "field=value ...") and keeps them
#   stats FILE NAME FIELD         "median (min-max)" of FIELD=value on FILE's lines for NAME
#   find_stage_window PID         waits for PID's window; sets X Y WIDTH HEIGHT and its letterbox
#   stage_to_screen X Y           the screen point ("X Y") of a stage point in that window
#   machine                       the processor and cores, to print with the figures

build_measured() {
  installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
  local tests=OFF
  installed libgtest-dev && installed libgmock-dev && tests=ON
  cmake --preset release -DLL_BUILD_TESTS="$tests" -DLL_BUILD_BENCH=ON >/dev/null
  # The program shows the picture of its first frame from its assets: built with it, so that
  # what is measured is what ./play runs.
  cmake --build build/release --target "$@" ll_first_frame -j 4 >/dev/null
}

add_programs() {
  local -n map="$1"
  shift
  local extra
  for extra in "$@"; do
    names+=("${extra%%=*}")
    map[${extra%%=*}]="${extra#*=}"
  done
}

start_display() {
  work="$(mktemp -d)"
  # Xvfb picks a display number no other server holds and writes it to the fd given: a number
  # guessed here could be another server's, whose windows would then be measured.
  Xvfb -displayfd 3 -screen 0 1280x800x24 -br -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  pulse_pid=
  trap 'kill $xvfb_pid $pulse_pid 2>/dev/null; rm -rf "$work"' EXIT
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  local display=":$(tr -d '[:space:]' <"$work/display")"
  for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
  export DISPLAY="$display" SDL_AUDIODRIVER=dummy
  if [ "${LL_SOUND_SERVER:-}" = pulse ]; then
    # Clients find the server by XDG_RUNTIME_DIR, which no fresh home changes.
    export XDG_RUNTIME_DIR="$work/pulse-runtime" SDL_AUDIODRIVER=pulseaudio
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --load="module-null-sink sink_name=null" \
      --load=module-native-protocol-unix --log-target="file:$work/pulse.log" >/dev/null 2>&1 &
    pulse_pid=$!
    for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/pulse/native" ] && break; sleep 0.1; done
    [ -S "$XDG_RUNTIME_DIR/pulse/native" ] || { echo "no PulseAudio server started: $(tail -3 "$work/pulse.log")" >&2; exit 1; }
  fi
}

fresh_home() {
  local home="$work/home-$1-$2"
  rm -rf "$home"
  mkdir -p "$home"
  echo "$home"
}

in_fresh_home() {
  local home
  home="$(fresh_home "$1" "$2")"
  shift 2
  HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" "$@"
}

record() {
  echo "round $1 $2: $3"
  echo "$2 $3" >>"$work/results"
}

stats() {
  # The field as a whole word: "cpu_percent" is not the end of "hidden_cpu_percent".
  grep "^$2 " "$1" | grep -E " $3=" | sed -E "s/.* $3=([-0-9.]+).*/\1/" | sort -n |
    awk '{a[NR] = $1} END {if (NR == 0) {print "-"; exit} m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2;
         printf "%g (%g-%g)", m, a[1], a[NR]}'
}

find_stage_window() {
  local window
  window="$(xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -1)"
  eval "$(xdotool getwindowgeometry --shell "$window")"  # X Y WIDTH HEIGHT
  # The 1280 x 800 design area, fitted into the window and centred.
  stage_scale="$(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {s = w / 1280; if (h / 800 < s) s = h / 800; print s}')"
  stage_ox="$(awk -v w="$WIDTH" -v s="$stage_scale" 'BEGIN {printf "%d", (w - 1280 * s) / 2 + 0.5}')"
  stage_oy="$(awk -v h="$HEIGHT" -v s="$stage_scale" 'BEGIN {printf "%d", (h - 800 * s) / 2 + 0.5}')"
}

stage_to_screen() {
  awk -v x="$1" -v y="$2" -v s="$stage_scale" -v X="$X" -v Y="$Y" -v ox="$stage_ox" -v oy="$stage_oy" \
    'BEGIN {printf "%d %d", X + ox + x * s + 0.5, Y + oy + y * s + 0.5}'
}

machine() { echo "$(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), $(nproc) cores"; }
