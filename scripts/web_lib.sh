# Shared by scripts/web and scripts/test: the WebAssembly toolchain set-up and the
# dependencies built for it once into build/web-deps/ (kept between runs; delete the
# folder to build them again).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

RB_WEB_DEPS="$RB_ROOT/build/web-deps"

# Debian's emcc needs three things it does not set up itself: node must find the
# compiler's JavaScript modules, and the cache must be our own, writable and not frozen
# (Debian's config freezes its cache, and some libraries are only built on demand).
rb_web_env() {
  export NODE_PATH=/usr/share/nodejs
  export EM_CONFIG="$RB_WEB_DEPS/emscripten.config"
  export EM_CACHE="$RB_WEB_DEPS/emcache"
  mkdir -p "$RB_WEB_DEPS"
  if [ ! -f "$EM_CONFIG" ]; then
    sed -e '/^FROZEN_CACHE/d' -e '/^CACHE *=/d' /usr/share/emscripten/.emscripten >"$EM_CONFIG.tmp"
    printf "\nFROZEN_CACHE = False\nCACHE = '%s'\n" "$EM_CACHE" >>"$EM_CONFIG.tmp"
    mv "$EM_CONFIG.tmp" "$EM_CONFIG"
  fi
  if [ ! -f "$EM_CACHE/sysroot_install.stamp" ]; then
    # Debian's cache holds the system libraries already built: start from a copy.
    rm -rf "$EM_CACHE.tmp"
    cp -a /usr/share/emscripten/cache "$EM_CACHE.tmp"
    rm -f "$EM_CACHE.tmp/cache.lock"
    rm -rf "$EM_CACHE" && mv "$EM_CACHE.tmp" "$EM_CACHE"
  fi
}

# A private apt set-up under build/web-deps/apt with the machine's own Debian entries
# as source entries, so `apt-get source` works and the machine's apt is left as it was.
rb_web_apt() {
  local dir="$RB_WEB_DEPS/apt"
  mkdir -p "$dir/sources.list.d" "$dir/lists/partial"
  local out="$dir/sources.list.d/debian-src.sources"
  {
    # deb822 files: each stanza that serves Debian's binary packages, as sources.
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk 'BEGIN { RS = ""; ORS = "\n\n" }
           /Types:[^\n]*deb/ && /URIs:[^\n]*debian/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
    done
    # One-line entries of the classic list.
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      awk '$1 == "deb" && /debian/ { $1 = "deb-src"; print }' "$f"
    done
  } >"$out.tmp"
  if ! [ -s "$out.tmp" ]; then
    echo "no Debian package source is set up in /etc/apt to fetch the web build's sources from" >&2
    return 1
  fi
  # One-line entries go to a .list file, deb822 stanzas stay in the .sources one.
  grep -E '^deb-src ' "$out.tmp" >"$dir/sources.list.d/debian-src.list" || rm -f "$dir/sources.list.d/debian-src.list"
  grep -vE '^deb-src ' "$out.tmp" >"$out" || true
  rm -f "$out.tmp"
  RB_APT_OPTS=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$dir/sources.list.d"
               -o "Dir::State::Lists=$dir/lists")
}

rb_web_src_dir() { find "$RB_WEB_DEPS/src" -maxdepth 1 -type d -name "$1-*" | sort | tail -n 1; }

# The Debian source packages the web build compiles for WebAssembly.
RB_WEB_SOURCES=(libsdl2 bullet sqlite3 zlib)

# `apt-get source` of each of them into build/web-deps/src, once (a stamp per package,
# so a package added to the list is fetched by itself).
rb_web_sources() {
  local src="$RB_WEB_DEPS/src" missing=()
  mkdir -p "$src"
  for package in "${RB_WEB_SOURCES[@]}"; do
    # A folder fetched before the stamps were per package counts as fetched too.
    [ -f "$src/.fetched-$package" ] || { [ -f "$src/.fetched" ] && [ -n "$(rb_web_src_dir "$package")" ]; } ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  rb_log "Fetching the sources of ${missing[*]}"
  rb_web_apt
  apt-get "${RB_APT_OPTS[@]}" update -qq
  # The newest version first; where its archive is not served (a security update), the
  # release's own.
  local release
  release="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  for package in "${missing[@]}"; do
    local log="$src/fetch-$package.log"
    (cd "$src" && { apt-get "${RB_APT_OPTS[@]}" source -qq "$package" >"$log" 2>&1 ||
                    apt-get "${RB_APT_OPTS[@]}" source -qq "$package/$release" >>"$log" 2>&1; }) ||
      { tail -n 20 "$log"; return 1; }
    touch "$src/.fetched-$package"
  done
}

# Each dependency is built and installed into build/web-deps/prefix once; a stamp
# file says it is done.
# A CMake project from the fetched sources, built and installed into the prefix:
# rb_web_cmake_dep NAME SOURCE-PACKAGE "WHAT TO SAY" CMAKE-OPTIONS...
rb_web_cmake_dep() {
  local name="$1" package="$2" what="$3"
  shift 3
  local stamp="$RB_WEB_DEPS/prefix/.$name" build="$RB_WEB_DEPS/build-$name"
  [ -f "$stamp" ] && return 0
  rb_log "Building $what"
  rm -rf "$build"
  emcmake cmake -S "$(rb_web_src_dir "$package")" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$RB_WEB_DEPS/prefix" "$@" >"$build.log" 2>&1 ||
    { tail -n 30 "$build.log"; return 1; }
  cmake --build "$build" --target install >>"$build.log" 2>&1 || { tail -n 30 "$build.log"; return 1; }
  touch "$stamp"
}

rb_web_build_sdl() {
  rb_web_cmake_dep sdl2 libsdl2 "SDL2 for the web (about 4 minutes, once)" \
    -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF -DSDL_THREADS=OFF
}

rb_web_build_bullet() {
  rb_web_cmake_dep bullet bullet "Bullet for the web (about a minute, once)" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET3=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
    -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF
}

rb_web_build_sqlite() {
  local stamp="$RB_WEB_DEPS/prefix/.sqlite3"
  [ -f "$stamp" ] && return 0
  rb_log "Building SQLite for the web"
  local build="$RB_WEB_DEPS/build-sqlite3"
  rm -rf "$build" && mkdir -p "$build"
  # The amalgamation (one sqlite3.c) is made from the source tree by its own configure.
  (cd "$build" && "$(rb_web_src_dir sqlite3)/configure" >"$build.log" 2>&1 &&
    make sqlite3.c >>"$build.log" 2>&1) || { tail -n 30 "$build.log"; return 1; }
  mkdir -p "$RB_WEB_DEPS/prefix/include" "$RB_WEB_DEPS/prefix/lib"
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$build/sqlite3.c" \
    -o "$build/sqlite3.o" >>"$build.log" 2>&1 || { tail -n 30 "$build.log"; return 1; }
  emar rcs "$RB_WEB_DEPS/prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$RB_WEB_DEPS/prefix/include/"
  touch "$stamp"
}

# zlib (the ghost files' checksum): its library sources compiled as they stand.
rb_web_build_zlib() {
  local stamp="$RB_WEB_DEPS/prefix/.zlib"
  [ -f "$stamp" ] && return 0
  rb_log "Building zlib for the web"
  local source build="$RB_WEB_DEPS/build-zlib"
  source="$(rb_web_src_dir zlib)"
  rm -rf "$build" && mkdir -p "$build" "$RB_WEB_DEPS/prefix/include" "$RB_WEB_DEPS/prefix/lib"
  local name
  for name in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
              inftrees trees uncompr zutil; do
    emcc -O2 -DZ_HAVE_UNISTD_H -c "$source/$name.c" -o "$build/$name.o" >>"$build.log" 2>&1 ||
      { tail -n 30 "$build.log"; return 1; }
  done
  emar rcs "$RB_WEB_DEPS/prefix/lib/libz.a" "$build"/*.o
  cp "$source/zlib.h" "$source/zconf.h" "$RB_WEB_DEPS/prefix/include/"
  touch "$stamp"
}

# The header-only libraries come from the machine's Debian packages, seen through the
# prefix so the web compiler never looks into /usr/include itself.
rb_web_header_libraries() {
  local prefix="$RB_WEB_DEPS/prefix"
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
  for name in glm nlohmann stb; do ln -sfn "/usr/include/$name" "$prefix/include/$name"; done
  # Debian's libstb holds the compiled stb functions; here they are compiled from its headers.
  [ -f "$prefix/lib/libstb.a" ] && return 0
  local build="$RB_WEB_DEPS/build-stb"
  mkdir -p "$build"
  printf '%s\n' '#define STB_IMAGE_WRITE_IMPLEMENTATION' '#include <stb/stb_image_write.h>' \
    '#define STB_RECT_PACK_IMPLEMENTATION' '#include <stb/stb_rect_pack.h>' \
    '#define STB_TRUETYPE_IMPLEMENTATION' '#include <stb/stb_truetype.h>' >"$build/stb.c"
  emcc -O2 -I"$prefix/include" -c "$build/stb.c" -o "$build/stb.o"
  emar rcs "$prefix/lib/libstb.a" "$build/stb.o"
  printf '%s\n' "prefix=$prefix" 'Name: stb' 'Description: stb libraries for the web build' \
    'Version: 0.0' 'Libs: -L${prefix}/lib -lstb' 'Cflags: -I${prefix}/include/stb -I${prefix}/include' \
    >"$prefix/lib/pkgconfig/stb.pc"
}

rb_web_deps() {
  rb_web_env
  rb_web_sources
  rb_web_header_libraries
  rb_web_build_sqlite
  rb_web_build_zlib
  rb_web_build_bullet
  rb_web_build_sdl
}

rb_web_build_game() {
  rb_web_env
  rb_log "Configuring (web)"
  cmake --preset web -S "$RB_ROOT" >/dev/null
  rb_log "Building (web)"
  cmake --build --preset web
  local out="$RB_ROOT/build/web"
  printf '%s\n' "$out/index.html: $(du -h "$out/ridgeback.wasm" | cut -f1) of WebAssembly," \
    "$(du -h "$out/ridgeback.data" | cut -f1) of data" | paste -sd' ' >&2
}

# The web build's tests, after rb_web_build_game: its saves and settings across a
# restart under node, then the browser test in headless Chromium. With "skip", a machine
# where Chromium cannot be installed skips the browser test with one line saying so.
rb_web_tests() {
  local where_no_browser="${1:-stop}"
  rb_log "Web build: saves and settings across a restart (under node)"
  node "$RB_ROOT/tests/web/save_roundtrip_test.mjs" "$RB_ROOT/build/web/node/ridgeback_node.js"
  if [ "$where_no_browser" = skip ]; then
    if ! rb_try_install "${RB_BROWSER_PACKAGES[@]}"; then
      echo "SKIPPED the browser test: Chromium is not installed and cannot be installed here" \
        "(install it with: sudo apt-get install -y ${RB_BROWSER_PACKAGES[*]})" >&2
      return 0
    fi
  else
    rb_install_missing "${RB_BROWSER_PACKAGES[@]}"
  fi
  rb_log "Web build: played in headless Chromium"
  node "$RB_ROOT/tests/web/browser_test.mjs" "$RB_ROOT/build/web" "$RB_ROOT/build/web-test"
}
