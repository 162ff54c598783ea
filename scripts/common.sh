# Shared by scripts/play and scripts/test: install, configure and build one preset.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="$root"

# vesko_build <preset> [cmake options...]: the options follow the preset's own, so they win over it.
vesko_build() {
  local preset="$1"
  shift
  "$root/scripts/install-deps.sh"
  cmake --preset "$preset" -S "$root" "$@" >/dev/null
  cmake --build --preset "$preset"
}
