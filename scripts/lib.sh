# Shared by scripts/play and scripts/test: installs missing Debian packages,
# then configures and builds one CMake preset.
set -euo pipefail

RB_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian 12 packages the build needs; the README says what each one is for.
RB_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsqlite3-dev libglm-dev nlohmann-json3-dev libbullet-dev
  libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core libgl1-mesa-dri libegl-mesa0
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev strace clang-format
  python3
)
# The browser build (scripts/web; scripts/test builds and tests it too) and the browser
# its test plays it in.
RB_WEB_PACKAGES=(emscripten dpkg-dev python3)
RB_BROWSER_PACKAGES=(chromium)

rb_log() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

# The given packages that are not installed, one a line.
rb_missing_packages() {
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
  done
}

# Installs the given packages with apt-get when run as root; fails when they cannot be.
rb_apt_install() {
  [ "$(id -u)" -eq 0 ] || return 1
  rb_log "Installing $# missing Debian packages: $*"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}

# Installs the given packages, or RB_PACKAGES, where missing.
rb_install_missing() {
  local wanted=("$@") missing
  [ $# -eq 0 ] && wanted=("${RB_PACKAGES[@]}")
  mapfile -t missing < <(rb_missing_packages "${wanted[@]}")
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    rb_apt_install "${missing[@]}"
  else
    echo "Some packages are missing. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

# Like rb_install_missing, but a package that cannot be installed here (not root, or
# apt-get failed) makes it return 1 instead of ending the script.
rb_try_install() {
  local missing
  mapfile -t missing < <(rb_missing_packages "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  rb_apt_install "${missing[@]}" || true
  [ -z "$(rb_missing_packages "$@")" ]
}

rb_build() {
  local preset="$1"; shift
  rb_log "Configuring ($preset)"
  cmake --preset "$preset" -S "$RB_ROOT" >/dev/null
  rb_log "Building ($preset)"
  cmake --build "$RB_ROOT/build/$preset" "$@"
}

# Runs each libFuzzer target for a bounded time on its corpus. New inputs go to a
# scratch folder, so the committed corpus only changes when someone adds to it.
rb_run_fuzzers() {
  local seconds="$1"
  local dir="$RB_ROOT/build/fuzz"
  mkdir -p "$dir/artifacts"
  for name in save_loader console_parser ghost_loader; do
    rb_log "Fuzzing $name for ${seconds}s"
    local scratch="$dir/scratch-$name"
    rm -rf "$scratch" && mkdir -p "$scratch"
    "$dir/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=0 \
      -artifact_prefix="$dir/artifacts/$name-" "$scratch" "$RB_ROOT/tests/fuzz/corpus/$name" \
      >"$dir/$name.log" 2>&1 || { tail -n 40 "$dir/$name.log"; echo "fuzzer $name found a crash: see $dir/artifacts" >&2; return 1; }
    grep -E '^Done [0-9]+ runs' "$dir/$name.log" | tail -n 1 || true
  done
}
