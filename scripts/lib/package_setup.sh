# What both package scripts share: their options, the install of what is missing, and the last
# commit's time as every time in the package. Source it, then:
#   package_setup SCRIPT DEFAULT_BUILD "$@"
#     --no-install  install no Debian package (the tests have what it needs already)
#     --build DIR   build in DIR instead of DEFAULT_BUILD
#     --out DIR     leave the package in DIR instead of build/
# sets build and out, and exports SOURCE_DATE_EPOCH (when not set already).
package_setup() {
  local script=$1 install=yes
  build=$2
  out=build
  shift 2
  while [ $# -gt 0 ]; do
    case "$1" in
      --no-install) install=no; shift ;;
      --build) build=${2:?--build needs a folder}; shift 2 ;;
      --out) out=${2:?--out needs a folder}; shift 2 ;;
      *) echo "usage: $script [--no-install] [--build DIR] [--out DIR]" >&2; exit 2 ;;
    esac
  done
  if [ "$install" = yes ]; then
    scripts/install-deps.sh test  # dpkg-shlibdeps (dpkg-dev) and mingw-w64 among them
  fi
  if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || date +%s)
  fi
  export SOURCE_DATE_EPOCH
}
