#!/usr/bin/env bash
# What the widget costs against xclock and conky, side by side on one virtual display with a
# compositor: CPU and wake-ups per minute summed over every thread, and RSS, after a settle and
# a measured minute; then the memory of each program alone on a display of its own (PSS and the
# process's own anonymous memory), the widget also as a GNOME and a KDE session start it; and
# the time from start to the first mapped window, offline and online. Prints Markdown tables.
# Not a test: run it as root on an otherwise idle machine.
#
#   bash bench/compare.sh [measured seconds, default 60] [revision, default the working tree]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
measured=${1:-60}
revision=${2:-}
settle=10

bash tools/install-packages.sh
missing=()
# qt6-gtk-platformtheme is what a GNOME desktop has: the platform theme Qt would load there.
for package in x11-apps conky-std qt6-gtk-platformtheme linux-perf; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
work=$(mktemp -d)
pids=()    # the programs measured
display=() # the virtual display and its compositor
cleanup() {
  for pid in "${pids[@]}" "${display[@]}"; do kill "$pid" 2>/dev/null || true; done
  pkill -f "forecast_service.py --port 80 .*$work" 2>/dev/null || true
  sleep 1
  rm -rf "$work"
}
trap cleanup EXIT

# The program measured: the working tree's, or a revision's, unpacked and built beside it (and
# kept for the next run).
source_tree=$root
build_tree=$root/build-bench
if [ -n "$revision" ]; then
  commit=$(git rev-parse --short "$revision^{commit}")
  source_tree=$root/build-bench-$commit/source
  build_tree=$root/build-bench-$commit/build
  if [ ! -d "$source_tree" ]; then
    mkdir -p "$source_tree"
    git archive "$commit" | tar -x -C "$source_tree"
  fi
fi
cmake -S "$source_tree" -B "$build_tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build_tree" >/dev/null
program=$build_tree/tervalo

display_name=:$((90 + RANDOM % 100))
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
Xvfb "$display_name" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
display+=($!)
sleep 1
export DISPLAY=$display_name
xcompmgr >/dev/null 2>&1 &
display+=($!)

# CPU time and wake-ups of a process and of every thread it has or starts, the ones that end
# on the way included (Qt's pool threads end after half a minute idle), counted by the kernel
# from the moment perf attaches: "<task-clock ms>,<context switches>" in the file named.
count_from_now() { # pid file
  perf stat -x, -e task-clock,context-switches -p "$1" -o "$2.perf" -- sleep "$measured" \
    >/dev/null 2>&1 &
  counters+=($!)
}
counted() { # file
  awk -F, '$3 ~ /^task-clock/ { cpu = $1 } $3 ~ /^context-switches/ { woken = $1 }
    END { print cpu + 0, woken + 0 }' "$1.perf"
}
status_mb() { awk -v key="$2:" '$1 == key { printf "%.1f", $2 / 1024 }' /proc/"$1"/status; }
rollup_mb() { awk -v key="$2:" '$1 == key { printf "%.1f", $2 / 1024 }' /proc/"$1"/smaps_rollup; }

# A settings file for a skin (0 classic, 1 digital, 2 minimalistic), a content (1 with the
# weather, 0 clock only) and a place on the screen; the weather from the XML export, which
# the stand-in serves.
settings_for() {
  sed -e "s/^CurrentMode=.*/CurrentMode=$1/" -e "s/^ValueTop=.*/ValueTop=$3/" \
    -e "s/^ValueLeft=.*/ValueLeft=$4/" -e 's/^Source=.*/Source=0/' data/Tervalo.ini |
    awk -v content="$2" '
      previous == "[ClockMode]" { print "Checked=" content; previous = ""; next }
      { print; previous = $0 }'
}

# Starts the program in private namespaces over a home of its own; online, the services'
# host names resolve to the loopback address, where the stand-in forecast service answers.
start_widget() { # name skin content top left online [desktop]
  local home=$work/$1 desktop=${7:-}
  mkdir -p "$home/.config/Orvek"
  settings_for "$2" "$3" "$4" "$5" >"$home/.config/Orvek/Tervalo.ini"
  cp data/cities.xml "$home/.config/Orvek/"
  local services=""
  if [ "$6" = online ]; then
    echo "127.0.0.1 localhost export.yandex.ru yandex.ru pogoda.yandex.ru tervalo.orvek.ru" \
      >"$home.hosts"
    local service="python3 '$root/tests/support/forecast_service.py' --port 80"
    service+=" --fixtures '$root/tests/forecast/fixtures' --log '$home.requests'"
    services="ip link set lo up && mount --bind '$home.hosts' /etc/hosts &&"
    services+=" { $service >'$home.port' & } &&"
    services+=" while [ ! -s '$home.port' ]; do sleep 0.05; done &&"
  fi
  # The moment the program itself starts, after its namespace and service are set up.
  XDG_CURRENT_DESKTOP=$desktop unshare --mount --net --propagation private sh -c \
    "$services mount --bind '$home' /root && date +%s.%N >'$home.started' &&
     exec '$program'" >"$home.log" 2>&1 &
  echo $!
}

# Seconds from the program's start until a window named Tervalo is mapped.
time_to_window() { # online|offline
  local pid elapsed
  pid=$(start_widget "start-$1" 0 1 600 1200 "$1")
  until xwininfo -name Tervalo 2>/dev/null | grep -q IsViewable; do sleep 0.005; done
  elapsed=$(awk -v end="$(date +%s.%N)" '{ print end - $1 }' "$work/start-$1.started")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  sleep 1
  printf "%.2f" "$elapsed"
}
startup_offline=$(time_to_window offline)
startup_online=$(time_to_window online)

declare -A pid_of
names=()
add() { names+=("$1"); pid_of[$1]=$2; pids+=("$2"); }
add "xclock -digital -update 1" "$(xclock -digital -update 1 -geometry +1500+20 >/dev/null 2>&1 & echo $!)"
cat >"$work/conky.conf" <<'EOF'
conky.config = { out_to_x = true, own_window = true, own_window_type = 'normal',
  update_interval = 1, double_buffer = true, alignment = 'bottom_right', use_xft = true,
  font = 'DejaVu Sans:size=40' }
conky.text = [[${time %H:%M:%S}]]
EOF
add "conky, a one-second \${time}" "$(conky -c "$work/conky.conf" >/dev/null 2>&1 & echo $!)"
row=0
for skin in 0 1 2; do
  skin_name=(classic digital minimalistic)
  for content in 0 1; do
    content_name=("clock only" "with weather")
    online=offline
    [ "$content" = 1 ] && online=online
    add "tervalo ${skin_name[$skin]}, ${content_name[$content]}" \
      "$(start_widget "w$skin$content" "$skin" "$content" $((20 + 260 * (row / 2))) \
        $((20 + 700 * (row % 2))) "$online")"
    row=$((row + 1))
  done
done

sleep "$settle"
counters=()
for index in "${!names[@]}"; do
  count_from_now "${pid_of[${names[$index]}]}" "$work/counted-$index"
done
wait "${counters[@]}"
echo "| program | CPU ms per minute | wake-ups per minute | RSS MB |"
echo "|---|---|---|---|"
for index in "${!names[@]}"; do
  name=${names[$index]}
  read -r cpu_ms woken < <(counted "$work/counted-$index")
  printf "| \`%s\` | %.1f | %.0f | %s |\n" "$name" \
    "$(awk -v ms="$cpu_ms" -v s="$measured" 'BEGIN { print ms * 60 / s }')" \
    "$(awk -v n="$woken" -v s="$measured" 'BEGIN { print n * 60 / s }')" \
    "$(status_mb "${pid_of[$name]}" VmRSS)"
done
for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
sleep 1

# Each program alone on the display after a settle: what it maps is counted in it alone.
alone() { # name pid
  pids+=("$2")
  sleep "$settle"
  local themes
  themes=$({ grep -o 'platformthemes/[^ ]*' /proc/"$2"/maps || true; } | sed 's|.*/||' |
    sort -u | xargs)
  printf "| %s | %s | %s | %s | %s |\n" "$1" "$(rollup_mb "$2" Pss)" \
    "$(rollup_mb "$2" Pss_Anon)" "$(rollup_mb "$2" Rss)" "${themes:-none}"
  kill "$2"
  wait "$2" 2>/dev/null || true
  sleep 1
}
echo
echo "| alone on the display | PSS MB | own anonymous MB | RSS MB | platform theme plugin |"
echo "|---|---|---|---|---|"
alone "\`xclock -digital -update 1\`" "$(xclock -digital -update 1 >/dev/null 2>&1 & echo $!)"
alone "\`conky\`" "$(conky -c "$work/conky.conf" >/dev/null 2>&1 & echo $!)"
alone "\`tervalo\` classic, clock only" "$(start_widget alone 0 0 40 40 offline)"
alone "\`tervalo\` classic, with weather" "$(start_widget alone-online 0 1 40 40 online)"
alone "\`tervalo\` as GNOME starts it" "$(start_widget alone-gnome 0 0 40 40 offline GNOME)"
alone "\`tervalo\` as KDE starts it" "$(start_widget alone-kde 0 0 40 40 offline KDE)"
echo
echo "From start to the first mapped window: ${startup_offline} s offline, ${startup_online} s online."
echo "Measured over ${measured} s after a ${settle} s settle on $(nproc) cores, $(date -u +%F)," \
  "${revision:-the working tree}."
