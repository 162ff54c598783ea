# Shared by scripts/play and scripts/test: install, configure and build one preset.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="$root"

vesko_build() {
  local preset="$1"
  "$root/scripts/install-deps.sh"
  cmake --preset "$preset" -S "$root" >/dev/null
  cmake --build --preset "$preset"
}
