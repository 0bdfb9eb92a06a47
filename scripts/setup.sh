# Shared set-up for ./play and ./check: install missing Debian packages, then configure.
# Sourced, not run; expects ROOT to be the repository root.

# lumivane_apt_install PACKAGE...: installs the named packages, none when the list is empty.
lumivane_apt_install() {
  [ $# -eq 0 ] && return 0
  echo "Installing missing packages: $*"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "$@"
}

lumivane_install_packages() {
  local wanted missing=()
  wanted=$(grep -v -e '^#' -e '^[[:space:]]*$' "$ROOT/scripts/packages.txt")
  for pkg in $wanted; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  lumivane_apt_install "${missing[@]}"
}

# lumivane_configure DIR [cmake options...]: configure, or refresh the options of an existing build.
lumivane_configure() {
  local dir=$1; shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  elif [ $# -gt 0 ]; then
    cmake -S "$ROOT" -B "$dir" "$@" > /dev/null
  fi
}

# lumivane_build DIR [cmake options...]: configure, then build everything incrementally.
lumivane_build() {
  local dir=$1; shift
  lumivane_configure "$dir" "$@" || return 1
  cmake --build "$dir" -j"$(nproc)"
}

# lumivane_install_commands FILE: installs the package of each "command package" line
# of FILE whose command is missing.
lumivane_install_commands() {
  local command pkg missing=()
  while read -r command pkg; do
    case "$command" in ''|'#'*) continue ;; esac
    command -v "$command" >/dev/null 2>&1 || missing+=("$pkg")
  done < "$1"
  lumivane_apt_install "${missing[@]}"
}
