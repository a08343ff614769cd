# Shared by scripts/run and scripts/test: install what is missing, then configure and build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${VORN_BUILD_DIR:-$ROOT/build}"
# A clone in another folder takes what an earlier build left in ccache: paths inside the
# checkout are hashed relative to it, and the build folder's own path is not hashed at all.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"

# What the program needs to build and run.
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl1-mesa-dev qt6-translations-l10n
  libsqlite3-dev libarchive-dev libpugixml-dev libfreexl-dev
  # The script engine that runs the add-on modules.
  qt6-declarative-dev
  # Qt's Firebird driver and the engine it opens a workplace database file with, inside the
  # program (no server is installed or started).
  libqt6sql6-ibase firebird3.0-server-core
  # The print forms are drawn to Arial's widths: fonts of the same metrics let the spreadsheet
  # program lay them out on their pages as designed.
  fonts-liberation2
)
# What the tests and benchmarks need besides: the test libraries, and other programs that
# read the files we write (dBASE readers, a spreadsheet program).
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev libxlsxwriter-dev python3
  xvfb xauth
  dbview python3-dbfread libreoffice-calc-nogui
  # pdftotext reads the pages of a print that LibreOffice laid out.
  poppler-utils
  # isql-fb makes the workplace's Firebird files the tests read.
  firebird3.0-utils
  # openpyxl writes the form of tests/shell/excel/forms (make_form.py).
  python3-openpyxl
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# install_missing [extra packages...]: nothing at all when every package is there.
install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # ccache speeds up rebuilds; take it when the archive has it, along with what is needed, but
  # never ask the archive for it alone.
  if [ ${#missing[@]} -gt 0 ] && ! command -v ccache >/dev/null 2>&1; then
    missing+=(ccache)
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update
    if ! DEBIAN_FRONTEND=noninteractive as_root apt-get install -y --no-install-recommends "${missing[@]}"; then
      echo "ccache or another package could not be installed; retrying without ccache"
      local rest=()
      for p in "${missing[@]}"; do [ "$p" = ccache ] || rest+=("$p"); done
      [ ${#rest[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive as_root apt-get install -y --no-install-recommends "${rest[@]}"
    fi
  fi
}

build() {
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja "$@"
  cmake --build "$BUILD_DIR" --parallel "$(nproc)"
}

# lay_out_program <folder>: the program folder the run command starts from. Only what the
# build makes is refreshed there, the executable, the delivered templates, the pictures of
# grafic/, the help pages of HELP/ and the update tables of the delivered data; everything the
# program wrote (dat/, save/, the workstation table, errlog.log, templates of the user's own)
# stays as it is.
lay_out_program() {
  local dir="$1" built="$BUILD_DIR/program"
  mkdir -p "$dir"
  # Earlier builds ran the program inside the build: take its data along once, before a
  # removed build takes it away. Copied, not moved, and nothing in the new folder replaced.
  if [ ! -e "$dir/dat" ] && [ -d "$built/dat" ]; then
    echo "Copying the data of $built to $dir"
    local entry
    for entry in "$built"/* "$built"/.[!.]*; do
      [ -e "$entry" ] || continue
      case "$(basename "$entry")" in vorn | templates | grafic | HELP | update) continue ;; esac
      cp -a -n "$entry" "$dir/"
    done
  fi
  # A new name, then a rename: a copy of the program still running keeps its own file.
  cp "$built/vorn" "$dir/.vorn.new"
  mv -f "$dir/.vorn.new" "$dir/vorn"
  mkdir -p "$dir/templates" "$dir/grafic" "$dir/HELP" "$dir/update"
  cp -R "$built/templates/." "$dir/templates/"
  cp -R "$built/grafic/." "$dir/grafic/"
  cp -R "$built/HELP/." "$dir/HELP/"
  # The delivered reference data as the classification update's tables.
  cp "$built"/update/u_*.dbf "$dir/update/"
}
