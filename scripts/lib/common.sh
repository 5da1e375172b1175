# Shared by scripts/run, scripts/test and scripts/bench; sourced, not run.
# Knows where things live, installs what is missing, builds, prepares the Wine
# prefix and starts a virtual display.

TALVERO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
TALVERO_BUILD=${TALVERO_BUILD:-$TALVERO_ROOT/build}
TALVERO_BUILD64=$TALVERO_BUILD/x86_64
TALVERO_BUILD32=$TALVERO_BUILD/i686
# Wine's loaders: the 64-bit one for the x86_64 tree, the 32-bit one (Debian's
# wine32:i386) for the i686 tree, the shipped program's.
TALVERO_WINE64=/usr/lib/wine/wine64
TALVERO_WINE32=${TALVERO_WINE32:-/usr/lib/wine/wine}
export WINEDEBUG=${WINEDEBUG:--all}

# Debian packages the build, the program and the tests need.
TALVERO_PACKAGES=(
  cmake ninja-build python3 openssl
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 libz-mingw-w64-dev
  nlohmann-json3-dev libstb-dev librapidxml-dev googletest
  wine wine64 wine32:i386 xvfb xauth x11-apps imagemagick fonts-wqy-microhei fonts-wine
  iproute2 util-linux procps ccache locales clang-format-14
)

# Wine turns file names, the environment and command lines into Unix bytes in
# the charset of the locale: without a UTF-8 one, a checkout or a file whose
# name holds letters outside ASCII cannot be found ("a b/Ünï" becomes "a b/?n?").
# C.UTF-8 leaves Wine's language and code page at their defaults (1033, 1252).
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
  export LC_ALL=C.UTF-8
fi

# talvero_use_tree <arch>: the build tree of x86_64 or i686 is the one that the
# functions below and the caller work on: TALVERO_TREE (its folder),
# TALVERO_TREE_WINE (the Wine loader of its architecture) and WINEPREFIX (the
# tree's own prefix; one made by the 64-bit loader alone cannot run 32-bit
# programs, so the trees never share one).
talvero_use_tree() {
  case "$1" in
    x86_64) TALVERO_TREE=$TALVERO_BUILD64 TALVERO_TREE_WINE=$TALVERO_WINE64 ;;
    i686) TALVERO_TREE=$TALVERO_BUILD32 TALVERO_TREE_WINE=$TALVERO_WINE32 ;;
    *) die "there is no build tree '$1' (x86_64 or i686)" ;;
  esac
  TALVERO_TREE_ARCH=$1
  export WINEPREFIX=$TALVERO_TREE/wineprefix
}

# Says why this machine runs no 32-bit Windows program, and fails, when it runs them.
talvero_why_no_32bit() {
  local out
  if [ ! -x "$TALVERO_WINE32" ]; then
    printf "Wine's 32-bit loader %s is not installed (Debian's wine32:i386)" "$TALVERO_WINE32"
    return 0
  fi
  out=$("$TALVERO_WINE32" --version 2>&1) && return 1
  printf "Wine's 32-bit loader %s does not start: the kernel runs no 32-bit program here (%s)" \
    "$TALVERO_WINE32" "$(printf '%s' "$out" | head -n 1)"
}

# The Chinese test runs' locale, zh_CN.UTF-8, made once in the build tree, so
# that the machine need not have it (tests/CMakeLists.txt points LOCPATH there).
talvero_prepare_locales() {
  local dir=$TALVERO_TREE/locales
  [ -f "$dir/zh_CN.UTF-8/LC_CTYPE" ] && return 0
  mkdir -p "$dir" || die "cannot make $dir"
  localedef -i zh_CN -f UTF-8 "$dir/zh_CN.UTF-8" >/dev/null 2>&1
  [ -f "$dir/zh_CN.UTF-8/LC_CTYPE" ] || die "making the locale zh_CN.UTF-8 failed (localedef)"
}

# The Windows form of a path of this machine (Wine maps / to drive Z:).
talvero_winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

say() { printf '%s\n' "$*" >&2; }
die() { say "$(basename "$0"): $*"; exit 1; }

# Installs the missing packages quietly; does nothing when all are there.
talvero_install_packages() {
  local missing=() pkg
  for pkg in "${TALVERO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  # The 32-bit Wine comes from the i386 architecture, added once.
  if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo[@]}" dpkg --add-architecture i386 || die "dpkg --add-architecture i386 failed"
  fi
  "${sudo[@]}" apt-get update -qq >/dev/null || die "apt-get update failed"
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null \
    || die "apt-get install failed for: ${missing[*]}"
}

# The compiler launcher of the builds: ccache when it is installed. Paths
# below the source root are hashed relative to it, and the working folder not
# at all, so that other clones and worktrees of the tree compile little with
# the per-user cache (~/.cache/ccache). Resource scripts are not cached.
talvero_compiler_launcher() {
  local ccache
  ccache=$(command -v ccache) || return 0
  printf '%s' "$(command -v env);CCACHE_BASEDIR=$TALVERO_ROOT;CCACHE_NOHASHDIR=true;$ccache"
}

# talvero_configure <build dir> <arch>
# Configures a new build folder, and again one whose compiler launcher is not
# the one above (configured before ccache came, or moved).
talvero_configure() {
  local dir=$1 arch=$2 launcher
  launcher=$(talvero_compiler_launcher)
  local launchers=(-DCMAKE_C_COMPILER_LAUNCHER:STRING="$launcher" -DCMAKE_CXX_COMPILER_LAUNCHER:STRING="$launcher")
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$TALVERO_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$TALVERO_ROOT/cmake/toolchain-$arch-w64-mingw32.cmake" "${launchers[@]}" >/dev/null \
      || die "configuring the $arch build failed"
  elif ! grep -qxF "CMAKE_C_COMPILER_LAUNCHER:STRING=$launcher" "$dir/CMakeCache.txt" ||
       ! grep -qxF "CMAKE_CXX_COMPILER_LAUNCHER:STRING=$launcher" "$dir/CMakeCache.txt"; then
    cmake -S "$TALVERO_ROOT" -B "$dir" "${launchers[@]}" >/dev/null || die "configuring the $arch build failed"
  fi
}

# talvero_build <arch> [targets...]
# TALVERO_JOBS caps the compile jobs (default: one per core).
talvero_build() {
  local arch=$1; shift
  local dir=$TALVERO_BUILD/$arch
  talvero_configure "$dir" "$arch"
  cmake --build "$dir" ${1:+--target "$@"} -- -j"${TALVERO_JOBS:-$(nproc)}" || die "the $arch build failed"
}

# talvero_prepare_prefix <arch>: makes the Wine prefix of that build tree once
# (and uses the tree, talvero_use_tree), with the layouts' font faces mapped to
# the CJK font. Both are 64-bit prefixes; the i686 tree's is made with the
# 32-bit Wine installed, so that it runs 32-bit programs (WoW64), as the
# shipped program mostly runs on 64-bit Windows.
talvero_prepare_prefix() {
  talvero_use_tree "$1"
  # The settings below are applied again whenever this function changes them.
  local stamp
  stamp=$(declare -f talvero_prepare_prefix | md5sum | cut -c1-12)
  if [ "$TALVERO_TREE_ARCH" = i686 ] && [ -f "$WINEPREFIX/system.reg" ] &&
     [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
    say "the Wine prefix in $WINEPREFIX was made without the 32-bit Wine: making it again"
    rm -rf "$WINEPREFIX"
  fi
  [ "$(cat "$WINEPREFIX/.talvero-ready" 2>/dev/null)" = "$stamp" ] && return 0
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    say "making the Wine prefix in $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    # No desktop integration and no offers to download runtimes.
    WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d" "$TALVERO_WINE64" wineboot --init >/dev/null 2>&1 \
      || die "wineboot --init failed"
    wineserver -w
  fi
  # Font faces of the layouts go to the CJK font; regedit reads the UTF-16 file
  # as is, so the Chinese face names need no code page.
  local reg=$WINEPREFIX/talvero-settings.reg
  python3 - "$reg" <<'PY' || die "writing the prefix settings failed"
import sys
faces = ["Segoe UI", "微软雅黑", "Microsoft YaHei", "宋体", "SimSun", "Tahoma", "MS Shell Dlg", "MS Shell Dlg 2"]
lines = ["Windows Registry Editor Version 5.00", "",
         r"[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]"]
lines += ['"%s"="WenQuanYi Micro Hei"' % f for f in faces]
# Wine's own frames and message boxes ignore the substitutes above in an
# English run and would draw Chinese captions as boxes; its replacements hold.
lines += ["", r"[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]"]
lines += ['"%s"="WenQuanYi Micro Hei"' % f for f in faces]
lines += ["", r"[HKEY_CURRENT_USER\Software\Wine\DllOverrides]", '"winemenubuilder.exe"=""']
# Windows are not handed to an X window manager: the program draws its own
# frames, and without a manager (Xvfb) Wine would wait for one on every hide.
lines += ["", r"[HKEY_CURRENT_USER\Software\Wine\X11 Driver]", '"Managed"="N"', '"Decorated"="N"']
# No debugger on a crash: a program that crashes ends at once with the
# exception's code, which the tests check, and Wine names the fault and its
# address on the standard error. By default Wine starts winedbg, which in a
# test session does not end (still waiting after two minutes) and holds the
# crashed program until the test gives up on it.
lines += ["", r"[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug]", '"Debugger"=""', ""]
open(sys.argv[1], "wb").write("\r\n".join(lines).encode("utf-16"))
PY
  "$TALVERO_WINE64" regedit /S "$(talvero_winpath "$reg")" >/dev/null 2>&1 || die "regedit failed"
  # A 32-bit program reads the machine's software keys in their 32-bit view.
  if [ "$TALVERO_TREE_ARCH" = i686 ]; then
    "$TALVERO_WINE32" regedit /S "$(talvero_winpath "$reg")" >/dev/null 2>&1 || die "the 32-bit regedit failed"
  fi
  # Wine draws the frame buttons of captioned windows with Marlett glyphs and,
  # as packaged here, finds the face only in the prefix's own font folder.
  cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" || die "copying the Marlett font failed"
  wineserver -w
  echo "$stamp" > "$WINEPREFIX/.talvero-ready"
}

# The virtual display's screen: room for the customised meeting window
# (1660 x 740 client) with its frame.
TALVERO_SCREEN=1920x1080x24

# Starts Xvfb on a free display when none is given (or with --own, always);
# sets DISPLAY once the server accepts connections.
TALVERO_XVFB_PID=
talvero_start_display() {
  if [ -n "${DISPLAY:-}" ] && [ "${1:-}" != "--own" ]; then
    return 0
  fi
  local n=${TALVERO_DISPLAY_NUMBER:-90} ready attempt i
  ready=$(mktemp) || die "no temporary file for Xvfb"
  for attempt in $(seq 20); do
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    : > "$ready"
    # Xvfb writes the display number to fd 3 when it is ready.
    Xvfb ":$n" -screen 0 "$TALVERO_SCREEN" -nolisten tcp -displayfd 3 3>"$ready" >/dev/null 2>&1 &
    TALVERO_XVFB_PID=$!
    for i in $(seq 200); do
      if [ -s "$ready" ]; then
        rm -f "$ready"
        export DISPLAY=":$n"
        return 0
      fi
      kill -0 "$TALVERO_XVFB_PID" 2>/dev/null || break
      sleep 0.05
    done
    if kill -0 "$TALVERO_XVFB_PID" 2>/dev/null; then
      talvero_stop_display
      rm -f "$ready"
      die "Xvfb did not come up on :$n"
    fi
    # Another server (a test session beside this one) took the number first.
    wait "$TALVERO_XVFB_PID" 2>/dev/null
    TALVERO_XVFB_PID=
    n=$((n + 1))
  done
  rm -f "$ready"
  die "Xvfb did not start"
}

talvero_stop_display() {
  if [ -n "$TALVERO_XVFB_PID" ]; then
    kill "$TALVERO_XVFB_PID" 2>/dev/null
    wait "$TALVERO_XVFB_PID" 2>/dev/null
    TALVERO_XVFB_PID=
  fi
}
